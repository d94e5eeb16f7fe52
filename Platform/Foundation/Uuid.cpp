/*
 * Makes, parses and prints 128-bit identifiers, held as 16 bytes in the order their hex digits are
 * written. Parsing and printing mirror each other, except that lower-case input comes back in
 * upper case.
 */
#include "Platform/Foundation/Uuid.h"

#include <cstdio>
#include <cstdlib>

#include "Platform/Crypto/SecureRandom.h"

namespace platform {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

bool isHyphenAt(std::size_t index) { return index == 8 || index == 13 || index == 18 || index == 23; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

Uuid Uuid::random() {
  Bytes16 bytes{};
  if (!crypto::secureRandom(bytes)) {
    std::fputs("platform: the secure random source failed\n", stderr);
    std::abort();
  }
  // Only the high four bits are replaced: 0xAB becomes 0x4B.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return Uuid(bytes);
}

std::optional<Uuid> Uuid::fromString(std::string_view text) {
  // With 36 characters and four fixed hyphens, exactly 32 digits remain, so nibble / 2 stays
  // within the 16 bytes.
  if (text.size() != 36) return std::nullopt;
  Bytes16 bytes{};
  std::size_t nibble = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isHyphenAt(i)) {
      if (text[i] != '-') return std::nullopt;
      continue;
    }
    const int value = hexValue(text[i]);
    if (value < 0) return std::nullopt;
    // The high digit comes first: "3F" stores 0x30, then 0x3F.
    bytes[nibble / 2] = static_cast<std::uint8_t>(bytes[nibble / 2] | (nibble % 2 == 0 ? value << 4 : value));
    ++nibble;
  }
  return Uuid(bytes);
}

std::string Uuid::uuidString() const {
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    // These count bytes, not characters: four bytes are eight digits, hence the first hyphen at
    // index 8.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHexDigits[bytes_[i] >> 4];
    text += kHexDigits[bytes_[i] & 0x0F];
  }
  return text;
}

}  // namespace platform
