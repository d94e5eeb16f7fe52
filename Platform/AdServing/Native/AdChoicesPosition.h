/*
 * Names the corners for the AdChoices icon and gives each a text form, which the ad loader writes
 * into its call details.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "Platform/Foundation/RawValue.h"

namespace platform::adserving {

// The corner of a native ad view where the AdChoices icon goes.
enum class AdChoicesPosition { topRightCorner, topLeftCorner, bottomRightCorner, bottomLeftCorner };

}  // namespace platform::adserving

template <>
struct platform::RawValueTable<platform::adserving::AdChoicesPosition> {
  using P = platform::adserving::AdChoicesPosition;
  static constexpr std::string_view typeName = "AdChoicesPosition";
  // The size is spelled out, so a new corner needs both an entry here and a higher count.
  static constexpr std::array<std::pair<P, std::string_view>, 4> cases = {{
      {P::topRightCorner, "topRightCorner"},
      {P::topLeftCorner, "topLeftCorner"},
      {P::bottomRightCorner, "bottomRightCorner"},
      {P::bottomLeftCorner, "bottomLeftCorner"},
  }};
};
