#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "Kivo/Telemetry/Internal/CrashMarkerCheckpoint.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/KivoAdInfo.h"

namespace kivo {

// Runs a host callback that follows a user-visible ad event inside the ad-callback crash marker: the
// marker is recorded before (when markers are on) and its flag file removed after, whatever the
// switch says, so a crash in host code is reported at the next start.
template <class HostCall>
void withAdCallbackCheckpoint(std::string_view callbackName, const std::optional<KivoAdInfo>& adInfo,
                              HostCall&& hostCall) {
  CrashMarkerStore::recordAdCallbackCheckpoint(callbackName, adInfo);
  std::forward<HostCall>(hostCall)();
  CrashMarkerStore::removeFlagFile(CrashMarkerCheckpoint::adCallback);
}

}  // namespace kivo
