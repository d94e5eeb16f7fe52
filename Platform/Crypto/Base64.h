#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Platform/Base/Bytes.h"

namespace platform::crypto {

// Standard base64 (RFC 4648 alphabet with '+' and '/'), padded with '=', on one line.
std::string base64Encode(std::span<const std::uint8_t> bytes);
// The length of base64Encode's text for `byteCount` bytes.
constexpr std::size_t base64EncodedLength(std::size_t byteCount) { return (byteCount + 2) / 3 * 4; }

// base64Encode for bytes handed over piece by piece, appended to `out` (reserve it with
// base64EncodedLength): the same text as of all the pieces at once.
class Base64Writer {
 public:
  explicit Base64Writer(std::string& out) : out_(out) {}

  // Whole groups of three bytes go out at once; one or two left over wait for the next piece.
  void append(std::span<const std::uint8_t> bytes);
  // What is left over, padded.
  void finish();

 private:
  std::string& out_;
  std::uint8_t pending_[2] = {};
  std::size_t pendingCount_ = 0;
};

// Strict inverse of base64Encode: the length is a multiple of four, '=' only as one or two final
// padding characters, nothing outside the alphabet (no whitespace or line breaks anywhere, no
// URL-safe '-' or '_'). Unused bits of the last character are ignored. The empty text is no bytes.
std::optional<Bytes> base64Decode(std::string_view text);

}  // namespace platform::crypto
