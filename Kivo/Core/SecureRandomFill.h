#pragma once

#include <cstdint>
#include <span>

namespace kivo {

// Fills `bytes` from the system's secure random source; false when the source fails.
bool secureRandomFill(std::span<std::uint8_t> bytes);

}  // namespace kivo
