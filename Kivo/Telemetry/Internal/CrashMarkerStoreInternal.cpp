#include "Kivo/Telemetry/Internal/CrashMarkerStoreInternal.h"

#include "Kivo/Telemetry/Internal/AppLifecycleObserverInternal.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"

namespace kivo {

void CrashMarkerStoreInternal::resetForTesting() {
  AppLifecycleObserverInternal::resetForTesting();
  CrashMarkerStore::setMarkerCheckpointsEnabled(false);
}

}  // namespace kivo
