#pragma once

#include <cstdint>
#include <span>

namespace platform {

// True when a binary property list has a dictionary key in UTF-16 holding U+0000. libplist 2.2
// stops the process (an assertion) when such a key is read, so the reader refuses the file first.
// False for anything else, including text that is not a binary property list.
bool binaryPropertyListHasKeyWithNul(std::span<const std::uint8_t> bytes);

}  // namespace platform
