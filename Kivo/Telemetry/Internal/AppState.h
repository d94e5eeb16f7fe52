#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "Platform/Foundation/RawValue.h"

namespace kivo {

// The lifecycle state the app entered, as the lifecycle file records it.
enum class AppState { background, foreground };

}  // namespace kivo

template <>
struct platform::RawValueTable<kivo::AppState> {
  static constexpr std::string_view typeName = "AppState";
  static constexpr std::array<std::pair<kivo::AppState, std::string_view>, 2> cases = {{
      {kivo::AppState::background, "background"},
      {kivo::AppState::foreground, "foreground"},
  }};
};
