#include "Platform/Foundation/Locale.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Locale Locale::current() {
  for (const char* variable : {"LC_ALL", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return Locale(value);
  }
  return Locale("C");
}

std::optional<std::string> Locale::regionCode() const {
  std::string_view name = identifier_;
  name = name.substr(0, name.find_first_of(".@"));
  const std::size_t separator = name.find('_');
  if (separator == std::string_view::npos) return std::nullopt;
  const std::string_view region = name.substr(separator + 1);
  if (region.size() == 2 && std::all_of(region.begin(), region.end(), isAsciiLetter)) {
    std::string code(region);
    std::transform(code.begin(), code.end(), code.begin(), [](char c) { return c >= 'a' ? char(c - 'a' + 'A') : c; });
    return code;
  }
  if (region.size() == 3 && std::all_of(region.begin(), region.end(), isAsciiDigit)) return std::string(region);
  return std::nullopt;
}

}  // namespace platform
