#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace devserver {

// The whole of `text` as a decimal integer: no spaces, no '+', nothing after the digits.
inline std::optional<long long> parseInteger(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace devserver
