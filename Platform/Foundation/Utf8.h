#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Decodes the well-formed UTF-8 sequence at the front of `text` into `codePoint` and gives its
// length; 0 for anything else (overlong forms, surrogates and values past U+10FFFF included).
std::size_t decodeUtf8(std::string_view text, char32_t& codePoint);

// The same for the sequence that ends `text`.
std::size_t decodeUtf8Backward(std::string_view text, char32_t& codePoint);

// True when the bytes are text in UTF-8, as the platform's string-from-data check decides.
bool isValidUtf8(std::string_view bytes);

}  // namespace platform
