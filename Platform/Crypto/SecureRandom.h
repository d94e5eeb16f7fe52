#pragma once

#include <cstdint>
#include <span>

namespace platform::crypto {

// Fills `out` from the system's cryptographically secure source. False when the source failed;
// `out` must then not be used.
[[nodiscard]] bool secureRandom(std::span<std::uint8_t> out);

}  // namespace platform::crypto
