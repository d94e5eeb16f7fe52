/*
 * Strict UTF-8 decoding, one sequence at a time. The forward decoder holds all the rules; the
 * backward one only finds where the last sequence starts, and validation repeats the forward step
 * until the bytes run out, so empty input is valid.
 */
#include "Platform/Foundation/Utf8.h"

#include <cstdint>

namespace platform {

std::size_t decodeUtf8(std::string_view text, char32_t& codePoint) {
  if (text.empty()) return 0;
  const auto lead = static_cast<std::uint8_t>(text[0]);
  std::size_t length;
  char32_t value;
  char32_t minimum;
  if (lead < 0x80) return codePoint = lead, 1;
  if ((lead & 0xE0) == 0xC0)
    length = 2, value = lead & 0x1F, minimum = 0x80;
  else if ((lead & 0xF0) == 0xE0)
    length = 3, value = lead & 0x0F, minimum = 0x800;
  else if ((lead & 0xF8) == 0xF0)
    length = 4, value = lead & 0x07, minimum = 0x10000;
  else
    return 0;
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (next & 0x3F);
  }
  // The minimum catches overlong forms: C0 80 yields 0, below 0x80.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  codePoint = value;
  return length;
}

std::size_t decodeUtf8Backward(std::string_view text, char32_t& codePoint) {
  for (std::size_t length = 1; length <= 4 && length <= text.size(); ++length) {
    if ((static_cast<std::uint8_t>(text[text.size() - length]) & 0xC0) == 0x80) continue;
    // The length must match exactly: in 41 80 the lead decodes alone as 1 byte, not 2, so the
    // stray 80 gives 0.
    return decodeUtf8(text.substr(text.size() - length), codePoint) == length ? length : 0;
  }
  return 0;
}

bool isValidUtf8(std::string_view bytes) {
  char32_t ignored;
  while (!bytes.empty()) {
    const std::size_t length = decodeUtf8(bytes, ignored);
    if (length == 0) return false;
    bytes.remove_prefix(length);
  }
  return true;
}

}  // namespace platform
