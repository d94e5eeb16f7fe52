#pragma once

#include <optional>
#include <string_view>

#include "Kivo/Core/RawValue.h"

namespace kivo {

// Ordered by raw value: a line prints when the current level is at least the line's level.
enum class KivoLogLevel : int { off = 0, error = 1, debug = 2 };

constexpr int rawValue(KivoLogLevel level) { return static_cast<int>(level); }

template <>
struct RawValueOf<KivoLogLevel> {
  using Type = int;
};
template <>
std::optional<KivoLogLevel> fromRawValue<KivoLogLevel>(int raw);

// The level word of a log line: "", "ERROR", "DEBUG".
std::string_view description(KivoLogLevel level);

}  // namespace kivo
