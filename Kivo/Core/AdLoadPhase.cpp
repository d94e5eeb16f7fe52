#include "Kivo/Core/AdLoadPhase.h"

#include "Kivo/Telemetry/CrashMarkerStore.h"

namespace kivo {

void trackAdLoadPhase(std::string_view adUnitId, std::string_view phase) {
  if (CrashMarkerStore::markerCheckpointsEnabled()) CrashMarkerStore::updateAdLoadPhase(adUnitId, phase);
}

}  // namespace kivo
