#pragma once

#include <string_view>

#include "Platform/UI/Graphics/Color.h"

namespace kivo {

// An opaque colour from hexadecimal text such as "#3E434F": surrounding whitespace and one leading
// "#" are skipped, then the number is read as the platform's scanner reads one (white space and a
// "0x" prefix allowed before the digits); only the low 24 bits of its digits count (so no text
// overflows). Text without digits gives black.
platform::ui::Color colorFromHex(std::string_view text);

}  // namespace kivo
