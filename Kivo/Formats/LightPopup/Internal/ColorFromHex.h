#pragma once

#include <string_view>

#include "Platform/UI/Graphics/Color.h"

namespace kivo {

// An opaque colour from hexadecimal text such as "#3E434F": surrounding whitespace and one leading
// "#" are skipped, the hex digits from there on are read and only their low 24 bits count (so no
// text overflows). Text without digits gives black.
platform::ui::Color colorFromHex(std::string_view text);

}  // namespace kivo
