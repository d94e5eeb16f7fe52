#pragma once

#include <optional>
#include <string>

#include "Kivo/Telemetry/Internal/AppLifecycleEvent.h"
#include "Kivo/Telemetry/Internal/CheckpointMetadata.h"
#include "Kivo/Telemetry/Internal/CrashMarkerCheckpoint.h"
#include "Platform/Json/JsonForward.h"

namespace kivo {

// One crash marker: the content of a flag file, or an unfinished ad load found at start-up.
struct CrashMarkerInfo {
  double timestamp = 0;  // seconds since 1970; for an ad-load crash, the tracker entry's last update
  CrashMarkerCheckpoint checkpoint = CrashMarkerCheckpoint::sdkInit;
  std::optional<CheckpointMetadata> metadata;
  std::optional<AppLifecycleEvent> lifecycleEvent;  // the lifecycle file when the marker was recorded
  std::string sessionId;  // the recording process's session; for an ad-load crash, the detecting one's

  bool operator==(const CrashMarkerInfo&) const = default;

  static CrashMarkerInfo fromJson(platform::JsonObjectReader& reader);
  platform::Json toJson() const;
};

}  // namespace kivo
