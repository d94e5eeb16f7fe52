#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "Platform/Json/Json.h"

namespace kivo::testing {

// JSON compared by value whatever the order of keys, which no reader of ours depends on.
inline nlohmann::json unordered(const platform::Json& value) { return nlohmann::json::parse(value.dump()); }
inline nlohmann::json unorderedText(std::string_view text) { return nlohmann::json::parse(text); }

// Compact text: no blank or line break outside strings.
inline bool isCompact(std::string_view text) { return platform::Json::parse(text).dump() == text; }

}  // namespace kivo::testing
