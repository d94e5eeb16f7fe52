#pragma once

#include <string_view>

namespace kivo {

// `text` without the white space and line breaks at its ends (Unicode space separators, tabs,
// CR/LF and the other line and paragraph separators), as UTF-8.
std::string_view trimmingWhitespaceAndNewlines(std::string_view text);

}  // namespace kivo
