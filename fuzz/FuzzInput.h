/*
 * Hands the fuzzer's raw input to the targets as an owned copy of bytes or as text.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Platform/Base/Bytes.h"

namespace kivo::fuzz {

inline platform::Bytes bytesOf(const std::uint8_t* data, std::size_t size) {
  return platform::Bytes(data, data + size);
}

// A view without a copy or UTF-8 check, valid only while the input buffer is.
inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace kivo::fuzz
