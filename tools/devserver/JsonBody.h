#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "Platform/Foundation/Result.h"

namespace devserver {

// Deeper than this is refused: writing a deeply nested value back out recurses once per level.
inline constexpr int kMaxJsonDepth = 64;

// Parses a request body from outside. Fails with the parser's message for text that is not
// JSON, and for JSON nested deeper than kMaxJsonDepth.
platform::Result<nlohmann::json> parseJsonBody(std::string_view text);

// A JSON integer that fits an int64_t; none for any other value, an unsigned one above its range
// included.
std::optional<std::int64_t> int64Value(const nlohmann::json& value);

}  // namespace devserver
