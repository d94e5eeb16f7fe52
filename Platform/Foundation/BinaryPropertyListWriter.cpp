#include "Platform/Foundation/BinaryPropertyListWriter.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Platform/Foundation/Utf8.h"

namespace platform {
namespace {

constexpr std::uint8_t kFalse = 0x08, kTrue = 0x09, kInteger = 0x10, kReal = 0x23, kData = 0x40, kAscii = 0x50,
                       kUtf16 = 0x60, kArray = 0xA0, kDictionary = 0xD0;

// The fewest of 1, 2, 4 or 8 bytes that hold `value`.
unsigned widthOf(std::uint64_t value) {
  if (value <= 0xFF) return 1;
  if (value <= 0xFFFF) return 2;
  if (value <= 0xFFFFFFFF) return 4;
  return 8;
}

// What the writer will need: the number of objects (a dictionary's keys are objects of their own)
// and about how many bytes they take, so that the buffer is allocated once.
struct Extent {
  std::uint64_t objects = 0;
  std::uint64_t bytes = 0;

  void add(const std::string& text) {
    objects += 1;
    bytes += 10 + 2 * text.size();  // marker, count, and at most two bytes per byte as UTF-16
  }

  void add(const PlistDictionary& dictionary) {
    objects += 1;
    bytes += 10 + 16 * dictionary.size();
    for (const auto& [key, item] : dictionary) {
      add(key);
      add(item);
    }
  }

  void add(const PlistValue& value) {
    value.visit([this](const auto& v) {
      using T = std::decay_t<decltype(v)>;
      if constexpr (std::is_same_v<T, PlistArray>) {
        objects += 1;
        bytes += 10 + 8 * v.size();
        for (const PlistValue& item : v) add(item);
      } else if constexpr (std::is_same_v<T, PlistDictionary> || std::is_same_v<T, std::string>) {
        add(v);
      } else if constexpr (std::is_same_v<T, Bytes>) {
        objects += 1;
        bytes += 10 + v.size();
      } else {
        objects += 1;
        bytes += 9;
      }
    });
  }
};

// Writes children before their container, so that a container's references are known when it is
// written; the trailer names the root, which therefore comes last.
class Writer {
 public:
  explicit Writer(const Extent& extent) : referenceWidth_(widthOf(extent.objects)) {
    offsets_.reserve(extent.objects);
    out_.reserve(8 + extent.bytes + 16 * extent.objects + 32);  // with the offset table and the trailer
    out_.assign({'b', 'p', 'l', 'i', 's', 't', '0', '0'});
  }

  std::uint64_t write(const PlistValue& value) {
    return value.visit([this](const auto& v) { return write(v); });
  }

  std::uint64_t write(const PlistDictionary& dictionary) {
    std::vector<std::uint64_t> references;
    references.reserve(dictionary.size() * 2);
    for (const auto& [key, item] : dictionary) references.push_back(write(key));
    for (const auto& [key, item] : dictionary) references.push_back(write(item));
    return writeContainer(kDictionary, dictionary.size(), references);
  }

  std::uint64_t write(const PlistArray& array) {
    std::vector<std::uint64_t> references;
    references.reserve(array.size());
    for (const PlistValue& item : array) references.push_back(write(item));
    return writeContainer(kArray, array.size(), references);
  }

  std::uint64_t write(const std::string& text) {
    if (isAscii(text)) {
      const std::uint64_t index = start(kAscii, text.size());
      append(text.data(), text.size());
      return index;
    }
    std::vector<char16_t> units;
    units.reserve(text.size());
    for (std::string_view rest = text; !rest.empty();) {
      char32_t codePoint;
      const std::size_t length = decodeUtf8(rest, codePoint);
      if (length == 0) {
        failed_ = true;
        return 0;
      }
      rest.remove_prefix(length);
      if (codePoint < 0x10000) {
        units.push_back(static_cast<char16_t>(codePoint));
      } else {
        codePoint -= 0x10000;
        units.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
      }
    }
    const std::uint64_t index = start(kUtf16, units.size());
    for (const char16_t unit : units) appendBigEndian(unit, 2);
    return index;
  }

  std::uint64_t write(std::int64_t integer) {
    // Negative integers take all eight bytes, in two's complement.
    const auto bits = static_cast<std::uint64_t>(integer);
    const unsigned width = integer < 0 ? 8 : widthOf(bits);
    const std::uint64_t index = start();
    appendInteger(bits, width);
    return index;
  }

  std::uint64_t write(double real) {
    const std::uint64_t index = start();
    out_.push_back(kReal);
    appendBigEndian(std::bit_cast<std::uint64_t>(real), 8);
    return index;
  }

  std::uint64_t write(bool flag) {
    const std::uint64_t index = start();
    out_.push_back(flag ? kTrue : kFalse);
    return index;
  }

  std::uint64_t write(const Bytes& data) {
    const std::uint64_t index = start(kData, data.size());
    append(data.data(), data.size());
    return index;
  }

  std::optional<Bytes> finish(std::uint64_t root) {
    if (failed_) return std::nullopt;
    const std::uint64_t tableOffset = out_.size();
    const unsigned offsetWidth = widthOf(tableOffset);
    for (const std::uint64_t offset : offsets_) appendBigEndian(offset, offsetWidth);
    out_.insert(out_.end(), 6, 0);  // unused, and the sort version
    out_.push_back(static_cast<std::uint8_t>(offsetWidth));
    out_.push_back(static_cast<std::uint8_t>(referenceWidth_));
    appendBigEndian(offsets_.size(), 8);
    appendBigEndian(root, 8);
    appendBigEndian(tableOffset, 8);
    return std::move(out_);
  }

 private:
  // Starts the next object; gives its index.
  std::uint64_t start() {
    offsets_.push_back(out_.size());
    return offsets_.size() - 1;
  }

  // Starts an object whose marker carries a count: in its low half up to 14, else in an integer
  // object that follows.
  std::uint64_t start(std::uint8_t marker, std::uint64_t count) {
    const std::uint64_t index = start();
    if (count < 15) {
      out_.push_back(static_cast<std::uint8_t>(marker | count));
    } else {
      out_.push_back(static_cast<std::uint8_t>(marker | 0x0F));
      appendInteger(count, widthOf(count));
    }
    return index;
  }

  std::uint64_t writeContainer(std::uint8_t marker, std::uint64_t count, const std::vector<std::uint64_t>& references) {
    const std::uint64_t index = start(marker, count);
    for (const std::uint64_t reference : references) appendBigEndian(reference, referenceWidth_);
    return index;
  }

  static bool isAscii(std::string_view text) {
    unsigned char high = 0;
    for (const char c : text) high |= static_cast<unsigned char>(c);  // no early exit: it vectorises
    return high < 0x80;
  }

  void append(const void* bytes, std::size_t count) {
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    out_.insert(out_.end(), first, first + count);
  }

  void appendInteger(std::uint64_t value, unsigned width) {
    out_.push_back(static_cast<std::uint8_t>(kInteger | std::countr_zero(width)));
    appendBigEndian(value, width);
  }

  void appendBigEndian(std::uint64_t value, unsigned width) {
    for (unsigned i = width; i-- > 0;) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }

  const unsigned referenceWidth_;
  std::vector<std::uint64_t> offsets_;
  Bytes out_;
  bool failed_ = false;
};

template <class Root>
std::optional<Bytes> writeRoot(const Root& root) {
  Extent extent;
  extent.add(root);
  Writer writer(extent);
  const std::uint64_t index = writer.write(root);
  return writer.finish(index);
}

}  // namespace

std::optional<Bytes> writeBinaryPropertyList(const PlistValue& root) { return writeRoot(root); }

std::optional<Bytes> writeBinaryPropertyList(const PlistDictionary& root) { return writeRoot(root); }

}  // namespace platform
