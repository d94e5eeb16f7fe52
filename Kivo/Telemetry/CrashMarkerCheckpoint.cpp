#include "Kivo/Telemetry/CrashMarkerCheckpoint.h"

#include <algorithm>

namespace kivo {

std::optional<std::string> flagFileName(CrashMarkerCheckpoint checkpoint) {
  if (checkpoint == CrashMarkerCheckpoint::adLoadCrash) return std::nullopt;
  return "kivo_crash_" + std::string(platform::rawValue(checkpoint)) + ".flag";
}

bool isInitPhaseCheckpoint(CrashMarkerCheckpoint checkpoint) {
  return std::ranges::find(initPhaseCheckpoints, checkpoint) != initPhaseCheckpoints.end();
}

}  // namespace kivo
