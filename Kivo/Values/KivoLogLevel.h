#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "Platform/Foundation/RawValue.h"

namespace kivo {

// Ordered by raw value: a line prints when the current level is at least the line's level.
enum class KivoLogLevel : int { off = 0, error = 1, debug = 2 };

using platform::fromRawValue;
using platform::rawValue;

// The level word of a log line: "", "ERROR", "DEBUG".
std::string_view description(KivoLogLevel level);

}  // namespace kivo

template <>
struct platform::RawValueTable<kivo::KivoLogLevel> {
  using L = kivo::KivoLogLevel;
  static constexpr std::string_view typeName = "KivoLogLevel";
  static constexpr std::array<std::pair<L, int>, 3> cases = {{{L::off, 0}, {L::error, 1}, {L::debug, 2}}};
};
