#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "Platform/AdServing/AdServingError.h"
#include "Platform/AdServing/AdValue.h"
#include "Platform/Foundation/RawValue.h"
#include "Platform/Runtime/Duration.h"

namespace platform::adserving {

// Something that happens to an ad once it is shown, as the ad or its user would make it happen.
enum class ScriptedEventKind { impression, click, paidEvent, reward, failPresentation, dismiss };

// One step of what a served ad does after it is shown: full-screen ads from their presentation,
// banners from the ad's arrival, native ads from their registration with a native ad view.
struct ScriptedEvent {
  Duration after{};
  ScriptedEventKind kind = ScriptedEventKind::impression;
  AdValue value{};                            // paidEvent
  long errorCode = ErrorCode::internalError;  // failPresentation
};

}  // namespace platform::adserving

template <>
struct platform::RawValueTable<platform::adserving::ScriptedEventKind> {
  using K = platform::adserving::ScriptedEventKind;
  static constexpr std::string_view typeName = "ScriptedEventKind";
  static constexpr std::array<std::pair<K, std::string_view>, 6> cases = {{
      {K::impression, "impression"},
      {K::click, "click"},
      {K::paidEvent, "paidEvent"},
      {K::reward, "reward"},
      {K::failPresentation, "failPresentation"},
      {K::dismiss, "dismiss"},
  }};
};
