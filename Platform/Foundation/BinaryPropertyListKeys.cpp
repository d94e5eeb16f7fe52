#include "Platform/Foundation/BinaryPropertyListKeys.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view kMagic = "bplist00";
constexpr std::uint64_t kTrailerSize = 32;
constexpr std::uint8_t kDictionary = 0xD, kUtf16Text = 0x6, kInteger = 0x1;

// The big-endian unsigned number of `width` bytes at `at`, when it lies inside the data.
std::optional<std::uint64_t> readNumber(std::span<const std::uint8_t> bytes, std::uint64_t at, std::uint64_t width) {
  if (width == 0 || width > 8 || at > bytes.size() || width > bytes.size() - at) return std::nullopt;
  std::uint64_t value = 0;
  for (std::uint64_t i = 0; i < width; ++i) value = (value << 8) | bytes[at + i];
  return value;
}

struct ObjectHeader {
  std::uint8_t kind;
  std::uint64_t count;
  std::uint64_t contents;  // where the object's references or characters start
};

// The marker's kind and count; a count nibble of 0xF is followed by the count as an integer object.
std::optional<ObjectHeader> headerAt(std::span<const std::uint8_t> bytes, std::uint64_t at) {
  const auto marker = readNumber(bytes, at, 1);
  if (!marker) return std::nullopt;
  ObjectHeader header{static_cast<std::uint8_t>(*marker >> 4), *marker & 0xF, at + 1};
  if (header.count != 0xF) return header;
  const auto countMarker = readNumber(bytes, header.contents, 1);
  if (!countMarker || (*countMarker >> 4) != kInteger) return std::nullopt;
  const std::uint64_t width = std::uint64_t{1} << (*countMarker & 0xF);
  const auto count = readNumber(bytes, header.contents + 1, width);
  if (!count) return std::nullopt;
  return ObjectHeader{header.kind, *count, header.contents + 1 + width};
}

bool utf16HoldsNul(std::span<const std::uint8_t> bytes, const ObjectHeader& text) {
  for (std::uint64_t i = 0; i < text.count; ++i) {
    const auto unit = readNumber(bytes, text.contents + 2 * i, 2);
    if (!unit) return false;
    if (*unit == 0) return true;
  }
  return false;
}

}  // namespace

bool binaryPropertyListHasKeyWithNul(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kMagic.size() + kTrailerSize || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
    return false;
  }
  const std::uint64_t trailer = bytes.size() - kTrailerSize;
  const std::uint64_t offsetWidth = bytes[trailer + 6], referenceWidth = bytes[trailer + 7];
  const auto objectCount = readNumber(bytes, trailer + 8, 8);
  const auto offsetTable = readNumber(bytes, trailer + 24, 8);
  // Every object takes at least a byte: a larger count is a corrupt file that libplist refuses.
  if (!objectCount || !offsetTable || *objectCount > bytes.size() || offsetWidth == 0 || offsetWidth > 8) return false;
  auto offsetOf = [&](std::uint64_t object) -> std::optional<std::uint64_t> {
    if (object >= *objectCount) return std::nullopt;
    return readNumber(bytes, *offsetTable + object * offsetWidth, offsetWidth);
  };

  // Objects may be shared: each dictionary and each key is looked at once.
  std::vector<bool> dictionarySeen(bytes.size()), keySeen(bytes.size());
  for (std::uint64_t object = 0; object < *objectCount; ++object) {
    const auto offset = offsetOf(object);
    if (!offset || *offset >= bytes.size() || dictionarySeen[*offset]) continue;
    dictionarySeen[*offset] = true;
    const auto dictionary = headerAt(bytes, *offset);
    if (!dictionary || dictionary->kind != kDictionary) continue;
    for (std::uint64_t i = 0; i < dictionary->count && i < bytes.size(); ++i) {
      const auto key = readNumber(bytes, dictionary->contents + i * referenceWidth, referenceWidth);
      if (!key) break;
      const auto keyOffset = offsetOf(*key);
      if (!keyOffset || *keyOffset >= bytes.size() || keySeen[*keyOffset]) continue;
      keySeen[*keyOffset] = true;
      const auto text = headerAt(bytes, *keyOffset);
      if (text && text->kind == kUtf16Text && utf16HoldsNul(bytes, *text)) return true;
    }
  }
  return false;
}

}  // namespace platform
