#pragma once

#include <string_view>

#include "Platform/Foundation/RawValue.h"

namespace platform {

// Whether the user lets this app track them across apps (the advertising identifier).
enum class TrackingAuthorizationStatus { notDetermined = 0, restricted = 1, denied = 2, authorized = 3 };

}  // namespace platform

template <>
struct platform::RawValueTable<platform::TrackingAuthorizationStatus> {
  using S = platform::TrackingAuthorizationStatus;
  static constexpr std::string_view typeName = "TrackingAuthorizationStatus";
  static constexpr CaseTable<S, int, 4> cases = {
      {{S::notDetermined, 0}, {S::restricted, 1}, {S::denied, 2}, {S::authorized, 3}}};
};
