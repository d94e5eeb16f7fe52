#include "Platform/Foundation/BinaryPropertyListObjects.h"

#include <algorithm>
#include <string_view>

namespace platform {
namespace {
constexpr std::string_view kMagic = "bplist00";
constexpr std::uint64_t kTrailerSize = 32;
}  // namespace

std::optional<BinaryPropertyListObjects> BinaryPropertyListObjects::read(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kMagic.size() + kTrailerSize || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
    return std::nullopt;
  }
  BinaryPropertyListObjects objects(bytes);
  const std::uint64_t trailer = bytes.size() - kTrailerSize;
  objects.offsetWidth_ = bytes[trailer + 6];
  objects.referenceWidth_ = bytes[trailer + 7];
  const auto count = objects.numberAt(trailer + 8, 8);
  const auto top = objects.numberAt(trailer + 16, 8);
  const auto offsetTable = objects.numberAt(trailer + 24, 8);
  // Every object takes at least a byte, and the offset table lies inside the file: libplist refuses
  // any other file.
  if (!count || !top || !offsetTable || *count > bytes.size() || objects.offsetWidth_ == 0 ||
      objects.offsetWidth_ > 8 || *offsetTable > bytes.size() ||
      *count * objects.offsetWidth_ > bytes.size() - *offsetTable) {
    return std::nullopt;
  }
  objects.count_ = *count;
  objects.top_ = *top;
  objects.offsetTable_ = *offsetTable;
  return objects;
}

std::optional<std::uint64_t> BinaryPropertyListObjects::offsetOf(std::uint64_t object) const {
  if (object >= count_) return std::nullopt;
  return numberAt(offsetTable_ + object * offsetWidth_, offsetWidth_);
}

std::optional<BinaryPropertyListObjects::Header> BinaryPropertyListObjects::headerAt(std::uint64_t offset) const {
  const auto marker = numberAt(offset, 1);
  if (!marker) return std::nullopt;
  Header header{static_cast<std::uint8_t>(*marker >> 4), *marker & 0xF, offset + 1};
  if (header.count != 0xF) return header;
  const auto countMarker = numberAt(header.contents, 1);
  if (!countMarker || (*countMarker >> 4) != kInteger) return std::nullopt;
  const std::uint64_t width = std::uint64_t{1} << (*countMarker & 0xF);
  const auto count = numberAt(header.contents + 1, width);
  if (!count) return std::nullopt;
  return Header{header.kind, *count, header.contents + 1 + width};
}

std::optional<std::uint64_t> BinaryPropertyListObjects::referenceAt(std::uint64_t at, std::uint64_t index) const {
  if (index >= bytes_.size()) return std::nullopt;
  return numberAt(at + index * referenceWidth_, referenceWidth_);
}

std::optional<std::uint64_t> BinaryPropertyListObjects::numberAt(std::uint64_t at, std::uint64_t width) const {
  if (width == 0 || width > 8 || at > bytes_.size() || width > bytes_.size() - at) return std::nullopt;
  std::uint64_t value = 0;
  for (std::uint64_t i = 0; i < width; ++i) value = (value << 8) | bytes_[at + i];
  return value;
}

}  // namespace platform
