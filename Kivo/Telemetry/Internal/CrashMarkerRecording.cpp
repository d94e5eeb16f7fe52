#include <utility>

#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/KivoAdFormatInternal.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Kivo/Values/Internal/SessionId.h"
#include "Platform/Runtime/Clock.h"

// The gated recordings around the SDK's risky steps, and the show marker's removal.
namespace kivo::CrashMarkerStore {

void recordCheckpoint(CrashMarkerCheckpoint checkpoint, std::optional<CheckpointMetadata> metadata) {
  if (!markerCheckpointsEnabled()) return;
  const double now = platform::Clock::current().now();
  const auto folder = openMarkersFolder();
  if (!folder) return;
  const std::optional<AppLifecycleEvent> lifecycleEvent = readLifecycleEvent(*folder / kLifecycleFileName);
  const CrashMarkerInfo marker{now, checkpoint, std::move(metadata), lifecycleEvent, currentSessionId()};
  writeMarker(marker, *folder / CrashMarkerStore::flagFileName(checkpoint));
}

void recordAdCallbackCheckpoint(std::string_view callbackName, const std::optional<KivoAdInfo>& adInfo) {
  if (!markerCheckpointsEnabled()) return;
  AdMetaData step{std::string(callbackName), std::nullopt, std::nullopt};
  if (adInfo) {
    step.adUnitId = adInfo->adUnitId;
    step.adNetwork = KivoAdInfoInternal::adNetwork(*adInfo);
  }
  recordCheckpoint(CrashMarkerCheckpoint::adCallback, CheckpointMetadata{CheckpointMetadata::AdCallback{step}});
}

void beginAdShowCheckpoint(const KivoAdInfo& adInfo) {
  if (!markerCheckpointsEnabled()) return;
  const AdShowCrashMetadata shown{std::string(analyticsName(adInfo.adFormat)), adInfo.adUnitId, adInfo.latency,
                                  KivoAdInfoInternal::adNetwork(adInfo)};
  recordCheckpoint(CrashMarkerCheckpoint::adShowCrash, CheckpointMetadata{CheckpointMetadata::AdShowCrash{shown}});
}

void endAdShowCheckpoint() { removeFlagFile(CrashMarkerCheckpoint::adShowCrash); }

}  // namespace kivo::CrashMarkerStore
