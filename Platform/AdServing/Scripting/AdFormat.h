#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "Platform/Foundation/RawValue.h"

namespace platform::adserving {

// The kinds of ad the SDK serves; a script is kept per ad unit and kind. Banner views of every size
// load banner ads.
enum class AdFormat { interstitial, rewarded, appOpen, banner, native };

}  // namespace platform::adserving

template <>
struct platform::RawValueTable<platform::adserving::AdFormat> {
  using F = platform::adserving::AdFormat;
  static constexpr std::string_view typeName = "AdFormat";
  static constexpr std::array<std::pair<F, std::string_view>, 5> cases = {{
      {F::interstitial, "interstitial"},
      {F::rewarded, "rewarded"},
      {F::appOpen, "appOpen"},
      {F::banner, "banner"},
      {F::native, "native"},
  }};
};
