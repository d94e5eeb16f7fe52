#include "Kivo/Formats/LightPopup/Internal/ColorFromHex.h"

#include <cstdint>
#include <optional>

#include "Kivo/Values/Internal/TextTrimming.h"

namespace kivo {

namespace {

std::optional<std::uint32_t> hexDigit(char c) {
  if (c >= '0' && c <= '9') return std::uint32_t(c - '0');
  if (c >= 'a' && c <= 'f') return std::uint32_t(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return std::uint32_t(c - 'A' + 10);
  return std::nullopt;
}

bool startsWithHexDigit(std::string_view text) { return !text.empty() && hexDigit(text.front()); }

// The digits of an unsigned hexadecimal number as the platform's scanner reads one: white space
// first is skipped, and a "0x" or "0X" counts as a prefix only when a digit follows it.
std::string_view hexDigitsAt(std::string_view scan) {
  scan = trimmingWhitespaceAndNewlines(scan);
  if (scan.size() > 2 && scan[0] == '0' && (scan[1] == 'x' || scan[1] == 'X') && startsWithHexDigit(scan.substr(2))) {
    scan.remove_prefix(2);
  }
  return scan;
}

}  // namespace

platform::ui::Color colorFromHex(std::string_view text) {
  std::string_view scan = trimmingWhitespaceAndNewlines(text);
  if (scan.starts_with('#')) scan.remove_prefix(1);
  std::uint32_t value = 0;
  for (const char c : hexDigitsAt(scan)) {
    const auto digit = hexDigit(c);
    if (!digit) break;
    value = ((value << 4) | *digit) & 0xFFFFFF;
  }
  return platform::ui::Color::fromRgb255(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

}  // namespace kivo
