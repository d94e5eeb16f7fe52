#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "Platform/Foundation/RawValue.h"

namespace kivo {

// The outcome of one stage of the app-info fetch.
enum class StageResult { success, failure, skipped, inProgress };

}  // namespace kivo

template <>
struct platform::RawValueTable<kivo::StageResult> {
  using S = kivo::StageResult;
  static constexpr std::string_view typeName = "StageResult";
  static constexpr std::array<std::pair<S, std::string_view>, 4> cases = {{
      {S::success, "success"},
      {S::failure, "failure"},
      {S::skipped, "skipped"},
      {S::inProgress, "inProgress"},
  }};
};
