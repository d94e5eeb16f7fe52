#import "KivoObjCBridge/Base/Internal/TextConversion.h"

#include <vector>

#include "Platform/Foundation/Utf8.h"

namespace kivo::objc {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf16(std::vector<unichar>& units, char32_t codePoint) {
  if (codePoint < 0x10000) {
    units.push_back(static_cast<unichar>(codePoint));
    return;
  }
  codePoint -= 0x10000;
  units.push_back(static_cast<unichar>(0xD800 + (codePoint >> 10)));
  units.push_back(static_cast<unichar>(0xDC00 + (codePoint & 0x3FF)));
}

void appendUtf8(std::string& text, char32_t codePoint) {
  if (codePoint < 0x80) {
    text += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    text += static_cast<char>(0xC0 | (codePoint >> 6));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    text += static_cast<char>(0xE0 | (codePoint >> 12));
    text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (codePoint >> 18));
    text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

bool isHighSurrogate(unichar unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(unichar unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

NSString* makeNSString(std::string_view text) {
  std::vector<unichar> units;
  units.reserve(text.size());
  while (!text.empty()) {
    char32_t codePoint = kReplacement;
    const std::size_t length = platform::decodeUtf8(text, codePoint);
    appendUtf16(units, length == 0 ? kReplacement : codePoint);
    text.remove_prefix(length == 0 ? 1 : length);
  }
  return [NSString stringWithCharacters:units.data() length:units.size()];
}

NSString* makeNSStringOrNil(const std::optional<std::string>& text) { return text ? makeNSString(*text) : nil; }

std::string makeStdString(NSString* text) {
  const NSUInteger count = [text length];
  if (count == 0) return {};
  std::vector<unichar> units(count);
  [text getCharacters:units.data() range:NSMakeRange(0, count)];
  std::string result;
  result.reserve(count);
  for (NSUInteger i = 0; i < count; ++i) {
    const unichar unit = units[i];
    if (isHighSurrogate(unit) && i + 1 < count && isLowSurrogate(units[i + 1])) {
      appendUtf8(result, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      appendUtf8(result, isHighSurrogate(unit) || isLowSurrogate(unit) ? kReplacement : unit);
    }
  }
  return result;
}

std::optional<std::string> makeOptionalStdString(NSString* text) {
  if (text == nil) return std::nullopt;
  return makeStdString(text);
}

}  // namespace kivo::objc
