/*
 * Converts between bytes and lowercase hex text, so that tests can write expected values as
 * readable strings.
 */
#pragma once

#include <string>
#include <string_view>

#include "Platform/Base/Bytes.h"

namespace platform::crypto {

inline Bytes fromHex(std::string_view hex) {
  Bytes bytes;
  // Reads whole pairs only: an odd last digit is ignored, and "" gives no bytes.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

template <class Container>
std::string toHex(const Container& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

}  // namespace platform::crypto
