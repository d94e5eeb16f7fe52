#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// propertyListNesting for the binary form: the longest chain of arrays, sets and dictionaries
// (keys included) from the top object, as libplist follows references. A cycle, or a reference
// or object that cannot be read, gives none.
std::optional<int> binaryPropertyListNesting(std::span<const std::uint8_t> bytes, int limit);

}  // namespace platform
