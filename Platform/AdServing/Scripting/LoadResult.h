#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "Platform/Foundation/RawValue.h"

namespace platform::adserving {

// How a scripted load ends: with an ad, with the no-fill error, or with another error.
enum class LoadResult { fill, noFill, error };

}  // namespace platform::adserving

template <>
struct platform::RawValueTable<platform::adserving::LoadResult> {
  using R = platform::adserving::LoadResult;
  static constexpr std::string_view typeName = "LoadResult";
  static constexpr std::array<std::pair<R, std::string_view>, 3> cases = {{
      {R::fill, "fill"},
      {R::noFill, "noFill"},
      {R::error, "error"},
  }};
};
