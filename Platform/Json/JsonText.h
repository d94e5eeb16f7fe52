#pragma once

#include <string>
#include <string_view>

namespace platform {

// Appends `text` as a JSON string literal, escaped as writeJson() escapes strings (UTF-8 is kept
// as it is; quote, backslash and control characters are escaped). For writers that stream large
// documents instead of building a Json value. False, with `out` unchanged, when `text` is not UTF-8.
bool appendJsonString(std::string& out, std::string_view text);

}  // namespace platform
