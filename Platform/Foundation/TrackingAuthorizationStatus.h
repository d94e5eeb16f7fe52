#pragma once

#include <optional>

namespace platform {

// Whether the user lets this app track them across apps (the advertising identifier).
enum class TrackingAuthorizationStatus { notDetermined = 0, restricted = 1, denied = 2, authorized = 3 };

constexpr int rawValue(TrackingAuthorizationStatus status) { return static_cast<int>(status); }

constexpr std::optional<TrackingAuthorizationStatus> trackingAuthorizationStatusFromRawValue(int raw) {
  if (raw < 0 || raw > 3) return std::nullopt;
  return static_cast<TrackingAuthorizationStatus>(raw);
}

}  // namespace platform
