#include "Kivo/Core/Internal/AdLoadPhase.h"

#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"

namespace kivo {

void trackAdLoadPhase(std::string_view adUnitId, std::string_view phase) {
  if (CrashMarkerStore::markerCheckpointsEnabled()) CrashMarkerStore::updateAdLoadPhase(adUnitId, phase);
}

}  // namespace kivo
