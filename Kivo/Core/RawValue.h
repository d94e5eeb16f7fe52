#pragma once

#include <optional>

namespace kivo {

// Enums with raw values: `rawValue(e)` is an overload next to each enum; `fromRawValue<E>(raw)` is
// specialised next to it and gives nothing for a raw value that names no case.
template <class Enum>
struct RawValueOf;  // specialised with `using Type = ...;`

template <class Enum>
std::optional<Enum> fromRawValue(typename RawValueOf<Enum>::Type raw);

}  // namespace kivo
