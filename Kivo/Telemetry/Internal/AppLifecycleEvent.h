#pragma once

#include "Kivo/Telemetry/Internal/AppState.h"
#include "Platform/Json/JsonForward.h"

namespace kivo {

// The app's last lifecycle change, as "kivo_lifecycle.json" holds it.
struct AppLifecycleEvent {
  double timestamp = 0;  // seconds since 1970
  AppState state = AppState::foreground;

  bool operator==(const AppLifecycleEvent&) const = default;

  static AppLifecycleEvent fromJson(platform::JsonObjectReader& reader);
  platform::Json toJson() const;
};

}  // namespace kivo
