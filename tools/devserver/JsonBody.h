#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "Platform/Foundation/Result.h"

namespace devserver {

// Deeper than this is refused: writing a deeply nested value back out recurses once per level.
inline constexpr int kMaxJsonDepth = 64;

// Parses a request body from outside. Fails with the parser's message for text that is not
// JSON, and for JSON nested deeper than kMaxJsonDepth.
platform::Result<nlohmann::json> parseJsonBody(std::string_view text);

}  // namespace devserver
