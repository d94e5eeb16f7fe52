#include <utility>
#include <vector>

#include "Kivo/Telemetry/Internal/AdEventLogger.h"
#include "Kivo/Telemetry/Internal/CrashMarkerFileIO.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/SessionId.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Runtime/Clock.h"

// What the previous process left in the marker folder, reported at start-up and then deleted.
namespace kivo::CrashMarkerStore {
namespace {

constexpr double kImmediateBackgroundSeconds = 5;
constexpr double kUncertainBackgroundSeconds = 60;

// How the app stood when its unfinished loads stopped; none when it had been in the background so
// long that the system, not a crash, most likely ended it.
std::optional<std::string> loadContext(const std::optional<AppLifecycleEvent>& lifecycle, double now) {
  if (!lifecycle || lifecycle->state == AppState::foreground) return "foreground";
  const double age = now - lifecycle->timestamp;
  if (age < kImmediateBackgroundSeconds) return "background_immediate";
  if (age <= kUncertainBackgroundSeconds) return "background_uncertain";
  return std::nullopt;
}

// Of the start-up markers only the latest tells where start-up stopped; on equal times the
// earlier checkpoint wins.
const CrashMarkerInfo& latest(const std::vector<CrashMarkerInfo>& markers) {
  const CrashMarkerInfo* kept = &markers.front();
  for (const CrashMarkerInfo& marker : markers) {
    if (marker.timestamp > kept->timestamp) kept = &marker;
  }
  return *kept;
}

}  // namespace

std::vector<CrashMarkerInfo> collectAdLoadCrashes() {
  const auto folder = markerFolderURL();
  if (!folder) return {};
  const auto trackerLocation = *folder / kAdTrackerFileName, lifecycleLocation = *folder / kLifecycleFileName;

  std::optional<AdLoadTracker> tracker;
  std::optional<AppLifecycleEvent> lifecycle;
  fileQueue().sync([&] {
    tracker = CrashMarkerFileIO::read<AdLoadTracker>(trackerLocation);
    lifecycle = CrashMarkerFileIO::read<AppLifecycleEvent>(lifecycleLocation);
    CrashMarkerFileIO::remove(trackerLocation);
    CrashMarkerFileIO::remove(lifecycleLocation);
  });
  if (!tracker || tracker->loadingAds.empty()) return {};

  const std::optional<std::string> context = loadContext(lifecycle, platform::Clock::current().now());
  if (!context) return {};

  std::vector<CrashMarkerInfo> crashes;
  crashes.reserve(tracker->loadingAds.size());
  for (const auto& [adUnitId, load] : tracker->loadingAds) {
    const double detectedAt = platform::Clock::current().now();
    const AdLoadCrashMetadata crash{adUnitId, load.currentPhase, *context, detectedAt - load.lastUpdate,
                                    load.adNetwork};
    crashes.push_back(CrashMarkerInfo{load.lastUpdate, CrashMarkerCheckpoint::adLoadCrash,
                                      CheckpointMetadata{CheckpointMetadata::AdLoadCrash{crash}}, lifecycle,
                                      currentSessionId()});
  }
  return crashes;
}

void reportPreviousSessionCrashes() {
  std::vector<CrashMarkerInfo> reported;
  std::vector<CrashMarkerInfo> initPhase;
  const auto folder = markerFolderURL();
  for (CrashMarkerCheckpoint checkpoint : platform::allCases<CrashMarkerCheckpoint>()) {
    if (!folder) break;
    const auto location = *folder / CrashMarkerStore::flagFileName(checkpoint);
    if (!platform::FileManager::fileExists(location)) continue;
    // The file name, not the checkpoint written inside, says which step it covers; a file that holds
    // no marker goes unreported.
    if (auto marker = readMarker(location)) {
      (isInitPhaseCheckpoint(checkpoint) ? initPhase : reported).push_back(std::move(*marker));
    }
    removeMarkerFile(location);
  }
  if (!initPhase.empty()) reported.push_back(latest(initPhase));
  std::vector<CrashMarkerInfo> adLoads = collectAdLoadCrashes();
  reported.insert(reported.end(), std::make_move_iterator(adLoads.begin()), std::make_move_iterator(adLoads.end()));
  if (!reported.empty()) AdEventLogger::logCrashBatch(reported);
}

}  // namespace kivo::CrashMarkerStore
