#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// The object table of a binary property list, read where libplist reads it, for the checks made
// before libplist is given the bytes. Every read is bounds-checked: none means out of range.
class BinaryPropertyListObjects {
 public:
  static constexpr std::uint8_t kInteger = 0x1, kUtf16Text = 0x6, kArray = 0xA, kSet = 0xC, kDictionary = 0xD;

  struct Header {
    std::uint8_t kind;       // the marker's high nibble
    std::uint64_t count;     // items, characters or bytes
    std::uint64_t contents;  // where the object's references or characters start
  };

  // None when the bytes are not a binary property list or its trailer cannot be used.
  static std::optional<BinaryPropertyListObjects> read(std::span<const std::uint8_t> bytes);

  std::uint64_t count() const { return count_; }
  std::uint64_t top() const { return top_; }
  std::uint64_t referenceWidth() const { return referenceWidth_; }
  // Where object `object` starts.
  std::optional<std::uint64_t> offsetOf(std::uint64_t object) const;
  // The marker's kind and count; a count nibble of 0xF is followed by the count as an integer object.
  std::optional<Header> headerAt(std::uint64_t offset) const;
  // The `index`th reference of the list that starts at `at`.
  std::optional<std::uint64_t> referenceAt(std::uint64_t at, std::uint64_t index) const;
  // The big-endian unsigned number of `width` (1 to 8) bytes at `at`.
  std::optional<std::uint64_t> numberAt(std::uint64_t at, std::uint64_t width) const;

 private:
  explicit BinaryPropertyListObjects(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::span<const std::uint8_t> bytes_;
  std::uint64_t count_ = 0, top_ = 0, offsetTable_ = 0, offsetWidth_ = 0, referenceWidth_ = 0;
};

}  // namespace platform
