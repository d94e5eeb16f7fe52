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

// Where the writer's bytes go: one buffer that becomes the whole output, or a sink that gets them in
// pieces of about kPiece bytes, large texts and data straight from their values.
class Output {
 public:
  static constexpr std::size_t kPiece = 64 * 1024;

  explicit Output(std::size_t expected) { buffer_.reserve(expected); }
  explicit Output(const ByteSink& sink) : sink_(&sink) { buffer_.reserve(kPiece); }

  std::uint64_t offset() const { return handedOver_ + buffer_.size(); }
  void push(std::uint8_t byte) { buffer_.push_back(byte); }
  void append(const std::uint8_t* bytes, std::size_t count) {
    if (sink_ && count >= kPiece) {
      flush();
      hand(std::span(bytes, count));
      return;
    }
    buffer_.insert(buffer_.end(), bytes, bytes + count);
  }
  // Between objects: a full piece goes to the sink.
  void mayFlush() {
    if (sink_ && buffer_.size() >= kPiece) flush();
  }
  // The whole output, or for a sink whether it took every piece.
  std::optional<Bytes> finishBuffer() { return std::move(buffer_); }
  bool finishSink() {
    flush();
    return !sinkFailed_;
  }

 private:
  void flush() {
    hand(buffer_);
    buffer_.clear();
  }
  void hand(std::span<const std::uint8_t> piece) {
    handedOver_ += piece.size();
    if (!sinkFailed_ && !piece.empty()) sinkFailed_ = !(*sink_)(piece);
  }

  const ByteSink* sink_ = nullptr;
  Bytes buffer_;
  std::uint64_t handedOver_ = 0;
  bool sinkFailed_ = false;
};

// Writes children before their container, so that a container's references are known when it is
// written; the trailer names the root, which therefore comes last.
class Writer {
 public:
  Writer(const Extent& extent, Output& out) : referenceWidth_(widthOf(extent.objects)), out_(out) {
    offsets_.reserve(extent.objects);
    static constexpr std::uint8_t kHeader[] = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    out_.append(kHeader, sizeof kHeader);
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
    out_.push(kReal);
    appendBigEndian(std::bit_cast<std::uint64_t>(real), 8);
    return index;
  }

  std::uint64_t write(bool flag) {
    const std::uint64_t index = start();
    out_.push(flag ? kTrue : kFalse);
    return index;
  }

  std::uint64_t write(const Bytes& data) {
    const std::uint64_t index = start(kData, data.size());
    append(data.data(), data.size());
    return index;
  }

  // The offset table and the trailer; false when a text was not UTF-8.
  bool finish(std::uint64_t root) {
    if (failed_) return false;
    const std::uint64_t tableOffset = out_.offset();
    const unsigned offsetWidth = widthOf(tableOffset);
    for (const std::uint64_t offset : offsets_) {
      appendBigEndian(offset, offsetWidth);
      out_.mayFlush();
    }
    for (int i = 0; i < 6; ++i) out_.push(0);  // unused, and the sort version
    out_.push(static_cast<std::uint8_t>(offsetWidth));
    out_.push(static_cast<std::uint8_t>(referenceWidth_));
    appendBigEndian(offsets_.size(), 8);
    appendBigEndian(root, 8);
    appendBigEndian(tableOffset, 8);
    return true;
  }

 private:
  // Starts the next object; gives its index.
  std::uint64_t start() {
    out_.mayFlush();
    offsets_.push_back(out_.offset());
    return offsets_.size() - 1;
  }

  // Starts an object whose marker carries a count: in its low half up to 14, else in an integer
  // object that follows.
  std::uint64_t start(std::uint8_t marker, std::uint64_t count) {
    const std::uint64_t index = start();
    if (count < 15) {
      out_.push(static_cast<std::uint8_t>(marker | count));
    } else {
      out_.push(static_cast<std::uint8_t>(marker | 0x0F));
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

  void append(const void* bytes, std::size_t count) { out_.append(static_cast<const std::uint8_t*>(bytes), count); }

  void appendInteger(std::uint64_t value, unsigned width) {
    out_.push(static_cast<std::uint8_t>(kInteger | std::countr_zero(width)));
    appendBigEndian(value, width);
  }

  void appendBigEndian(std::uint64_t value, unsigned width) {
    for (unsigned i = width; i-- > 0;) out_.push(static_cast<std::uint8_t>(value >> (8 * i)));
  }

  const unsigned referenceWidth_;
  std::vector<std::uint64_t> offsets_;
  Output& out_;
  bool failed_ = false;
};

template <class Root>
std::optional<Bytes> writeRoot(const Root& root) {
  Extent extent;
  extent.add(root);
  Output out(8 + extent.bytes + 16 * extent.objects + 32);  // with the offset table and the trailer
  Writer writer(extent, out);
  if (!writer.finish(writer.write(root))) return std::nullopt;
  return out.finishBuffer();
}

}  // namespace

std::optional<Bytes> writeBinaryPropertyList(const PlistValue& root) { return writeRoot(root); }

std::optional<Bytes> writeBinaryPropertyList(const PlistDictionary& root) { return writeRoot(root); }

bool writeBinaryPropertyList(const PlistDictionary& root, const ByteSink& sink) {
  Extent extent;
  extent.add(root);
  Output out(sink);
  Writer writer(extent, out);
  // Finished even after a failed text, so that the sink sees the end of what it was given.
  const bool written = writer.finish(writer.write(root));
  return out.finishSink() && written;
}

}  // namespace platform
