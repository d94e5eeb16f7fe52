#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Platform/Base/Bytes.h"

namespace platform::crypto {

// Standard base64 (RFC 4648 alphabet with '+' and '/'), padded with '=', on one line.
std::string base64Encode(std::span<const std::uint8_t> bytes);

// Strict inverse of base64Encode: the length is a multiple of four, '=' only as one or two final
// padding characters, nothing outside the alphabet (no whitespace or line breaks anywhere, no
// URL-safe '-' or '_'). Unused bits of the last character are ignored. The empty text is no bytes.
std::optional<Bytes> base64Decode(std::string_view text);

}  // namespace platform::crypto
