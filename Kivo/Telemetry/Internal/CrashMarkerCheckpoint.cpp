/*
 * Answers two questions about a checkpoint: which flag file marks it, and whether it belongs to
 * start-up.
 */
#include "Kivo/Telemetry/Internal/CrashMarkerCheckpoint.h"

#include <algorithm>

#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"

namespace kivo {

std::optional<std::string> flagFileName(CrashMarkerCheckpoint checkpoint) {
  // Decided before asking the store, so adLoadCrash never yields a file name.
  if (checkpoint == CrashMarkerCheckpoint::adLoadCrash) return std::nullopt;
  return CrashMarkerStore::flagFileName(checkpoint);
}

bool isInitPhaseCheckpoint(CrashMarkerCheckpoint checkpoint) {
  return std::ranges::find(initPhaseCheckpoints, checkpoint) != initPhaseCheckpoints.end();
}

}  // namespace kivo
