#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// propertyListNesting for the binary form: the longest chain of arrays, sets and dictionaries
// (keys included) from the top object, as libplist follows references. A cycle, a reference or
// object that cannot be read, or more values to build than the file has bytes (containers shared
// over and over, each copy built in full) give none.
std::optional<int> binaryPropertyListNesting(std::span<const std::uint8_t> bytes, int limit);

}  // namespace platform
