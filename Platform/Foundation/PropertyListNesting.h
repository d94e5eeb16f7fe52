#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// Arrays and dictionaries nested deeper than this are refused. libplist 2.2, and everything that
// walks a PlistValue, recurse once per level: some ten thousand levels overflow a thread's stack.
inline constexpr int kMaxPropertyListNesting = 512;

// How deeply the property list in `bytes` (either form) nests arrays and dictionaries, 0 for a
// single value, found before libplist builds anything. None when it nests deeper than `limit`, when
// it cannot be followed the way libplist reads it (libplist then refuses it too), or when it is a
// binary list whose shared containers would make libplist build more values than it has bytes.
std::optional<int> propertyListNesting(std::span<const std::uint8_t> bytes, int limit);

}  // namespace platform
