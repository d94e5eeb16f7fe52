#include "Platform/Json/JsonText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "Platform/Foundation/Utf8.h"

namespace platform {
namespace {

// How many characters each ASCII byte takes in a JSON string: itself, a two-character escape, or
// \u00XX for the other control characters.
constexpr std::array<std::uint8_t, 0x80> kEscapedLength = [] {
  std::array<std::uint8_t, 0x80> lengths{};
  for (std::size_t c = 0; c < lengths.size(); ++c) lengths[c] = c < 0x20 ? 6 : 1;
  for (const char c : {'"', '\\', '\b', '\f', '\n', '\r', '\t'}) lengths[static_cast<unsigned char>(c)] = 2;
  return lengths;
}();

char* writeEscaped(char* out, unsigned char c) {
  *out++ = '\\';
  switch (c) {
    case '"':
      *out++ = '"';
      return out;
    case '\\':
      *out++ = '\\';
      return out;
    case '\b':
      *out++ = 'b';
      return out;
    case '\f':
      *out++ = 'f';
      return out;
    case '\n':
      *out++ = 'n';
      return out;
    case '\r':
      *out++ = 'r';
      return out;
    case '\t':
      *out++ = 't';
      return out;
    default: {
      static constexpr char kHex[] = "0123456789abcdef";
      for (const char digit : {'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]}) *out++ = digit;
      return out;
    }
  }
}

}  // namespace

std::optional<std::size_t> jsonStringLength(std::string_view text) {
  // Counted with no table and no branch, in byte-wide counters over blocks short enough not to
  // overflow them, so that it vectorises: quotes and backslashes take one more character each; the
  // rare control characters and text beyond ASCII take a second look.
  constexpr std::size_t kBlock = 255;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t quotes = 0;
  unsigned char lowest = 0xFF, highest = 0;
  for (std::size_t start = 0; start < text.size(); start += kBlock) {
    const std::size_t end = std::min(text.size(), start + kBlock);
    unsigned char blockQuotes = 0;
    for (std::size_t i = start; i < end; ++i) {
      const unsigned char c = bytes[i];
      blockQuotes = static_cast<unsigned char>(blockQuotes + (c == '"') + (c == '\\'));
      lowest = std::min(lowest, c);
      highest = std::max(highest, c);
    }
    quotes += blockQuotes;
  }
  if (highest >= 0x80 && !isValidUtf8(text)) return std::nullopt;
  std::size_t length = text.size() + 2 + quotes;
  if (lowest < 0x20) {
    for (const char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      if (c < 0x20) length += kEscapedLength[c] - 1;
    }
  }
  return length;
}

bool appendJsonString(std::string& out, std::string_view text) {
  // The length first, which also checks the UTF-8, then the text written once, by index: backlogs
  // of megabytes are written through here, a few short strings at a time.
  const std::optional<std::size_t> length = jsonStringLength(text);
  if (!length) return false;
  const std::size_t start = out.size();
  out.resize(start + *length);
  char* at = out.data() + start;
  *at++ = '"';
  if (*length == text.size() + 2) {
    std::memcpy(at, text.data(), text.size());
    at += text.size();
  } else {
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80 && kEscapedLength[byte] != 1) {
        at = writeEscaped(at, byte);
      } else {
        *at++ = c;
      }
    }
  }
  *at = '"';
  return true;
}

bool appendJsonNumber(std::string& out, double number) {
  if (!std::isfinite(number)) return false;
  // The writer's own formatting, so that streamed text and written values agree to the byte.
  std::array<char, 64> buffer;
  const char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
  out.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  return true;
}

}  // namespace platform
