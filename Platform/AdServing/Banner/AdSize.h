#pragma once

#include "Platform/UI/Geometry/Size.h"

namespace platform::adserving {

// The size of a banner ad, in points.
using AdSize = ui::Size;

inline constexpr AdSize adSizeBanner{320, 50};
inline constexpr AdSize adSizeMediumRectangle{300, 250};

}  // namespace platform::adserving
