#include "Kivo/Values/Internal/TextTrimming.h"

#include "Platform/Foundation/Utf8.h"

namespace kivo {
namespace {

// Unicode space separators, tab, line feed to carriage return, NEL, line and paragraph separators.
bool isWhitespaceOrNewline(char32_t c) {
  if (c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680) return true;
  if (c >= 0x2000 && c <= 0x200A) return true;
  return c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::string_view trimmingWhitespaceAndNewlines(std::string_view text) {
  char32_t c = 0;
  for (std::size_t n; (n = platform::decodeUtf8(text, c)) != 0 && isWhitespaceOrNewline(c);) text.remove_prefix(n);
  for (std::size_t n; (n = platform::decodeUtf8Backward(text, c)) != 0 && isWhitespaceOrNewline(c);) {
    text.remove_suffix(n);
  }
  return text;
}

}  // namespace kivo
