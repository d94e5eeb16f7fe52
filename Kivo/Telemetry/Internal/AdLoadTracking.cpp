#include <utility>

#include "Kivo/Telemetry/Internal/CrashMarkerFileIO.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Platform/Runtime/Clock.h"

// The ad-load tracker: each read-modify-write is one task on the file queue, so no other tracker
// update can come between its read and its write.
namespace kivo::CrashMarkerStore {

void updateAdLoadPhase(std::string_view adUnitId, std::string_view phase) {
  const auto location = markerFileURL(kAdTrackerFileName);
  if (!location) return;
  fileQueue().sync([&] {
    AdLoadTracker tracker = CrashMarkerFileIO::read<AdLoadTracker>(*location).value_or(AdLoadTracker{});
    const double now = platform::Clock::current().now();
    std::optional<std::string> adNetwork;
    if (const AdLoadTracker::LoadInfo* previous = tracker.find(adUnitId)) adNetwork = previous->adNetwork;
    tracker.set(adUnitId, AdLoadTracker::LoadInfo{std::string(phase), now, std::move(adNetwork)});
    CrashMarkerFileIO::write(tracker, *location);
  });
}

void completeAdLoad(std::string_view adUnitId) {
  if (!markerCheckpointsEnabled()) return;
  const auto folder = markerFolderURL();
  if (!folder) return;
  const auto trackerLocation = *folder / kAdTrackerFileName, lifecycleLocation = *folder / kLifecycleFileName;
  fileQueue().sync([&] {
    std::optional<AdLoadTracker> tracker = CrashMarkerFileIO::read<AdLoadTracker>(trackerLocation);
    if (!tracker) return;
    tracker->remove(adUnitId);
    if (!tracker->loadingAds.empty()) {
      CrashMarkerFileIO::write(*tracker, trackerLocation);
      return;
    }
    // No load in flight: the lifecycle state no longer explains anything.
    CrashMarkerFileIO::remove(trackerLocation);
    CrashMarkerFileIO::remove(lifecycleLocation);
  });
}

void clearAdLoadTracking() {
  const auto folder = markerFolderURL();
  if (!folder) return;
  for (const char* name : {kAdTrackerFileName, kLifecycleFileName}) removeMarkerFile(*folder / name);
}

}  // namespace kivo::CrashMarkerStore
