#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Appends `text` as a JSON string literal, escaped as writeJson() escapes strings (UTF-8 is kept
// as it is; quote, backslash and control characters are escaped). For writers that stream large
// documents instead of building a Json value. False, with `out` unchanged, when `text` is not UTF-8.
bool appendJsonString(std::string& out, std::string_view text);
// How many bytes appendJsonString writes for `text`, quotes included; nothing when it is not UTF-8.
std::optional<std::size_t> jsonStringLength(std::string_view text);
// Appends a number as writeJson() writes it (shortest round-trip form, "30.0" for a whole double).
// False, with `out` unchanged, when it is not finite.
bool appendJsonNumber(std::string& out, double number);

}  // namespace platform
