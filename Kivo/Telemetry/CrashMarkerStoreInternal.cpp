#include "Kivo/Telemetry/CrashMarkerStoreInternal.h"

#include "Kivo/Telemetry/AppLifecycleObserverInternal.h"
#include "Kivo/Telemetry/CrashMarkerStore.h"

namespace kivo {

void CrashMarkerStoreInternal::resetForTesting() {
  AppLifecycleObserverInternal::resetForTesting();
  CrashMarkerStore::setMarkerCheckpointsEnabled(false);
}

}  // namespace kivo
