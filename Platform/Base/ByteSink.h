#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace platform {

// Where a writer hands its output piece by piece, so that a large output need not be one buffer;
// false when the piece could not be taken, and the writer then stops.
using ByteSink = std::function<bool(std::span<const std::uint8_t>)>;

}  // namespace platform
