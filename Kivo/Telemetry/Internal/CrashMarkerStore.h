#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Kivo/Telemetry/Internal/AdLoadTracker.h"
#include "Kivo/Telemetry/Internal/AppLifecycleEvent.h"
#include "Kivo/Telemetry/Internal/CheckpointMetadata.h"
#include "Kivo/Telemetry/Internal/CrashMarkerCheckpoint.h"
#include "Kivo/Telemetry/Internal/CrashMarkerInfo.h"
#include "Kivo/Values/Internal/SdkConfig.h"
#include "Kivo/Values/KivoAdInfo.h"
#include "Platform/Json/JsonForward.h"
#include "Platform/Runtime/SerialQueue.h"

// The crash-marker store: one folder ("KivoMarkersCache" in Caches), one serial file queue and one
// process-wide switch. Every file operation runs synchronously on the file queue for the calling
// thread, is silent (no error, no log line) and never stops the process; a killed process leaves
// each file whole, old or new. A marker file is rewritten in place while it exists; a removal
// deletes it. Recording operations do nothing while the switch is off; removals always run. None of
// these may be called from work already running on the file queue.
namespace kivo::CrashMarkerStore {

inline constexpr const char* kMarkerFolderName = "KivoMarkersCache";
inline constexpr const char* kLifecycleFileName = "kivo_lifecycle.json";
inline constexpr const char* kAdTrackerFileName = "kivo_crash_ad_tracker.json";
inline constexpr const char* kSdkConfigFileName = "sdkConfig.json";

// The switch: false until the core assembly sets it once from the previous run's "sdkConfig.json".
bool markerCheckpointsEnabled();
void setMarkerCheckpointsEnabled(bool enabled);

// "com.kivo.crashmarker.fileio", utility priority; the one lock of the marker folder.
platform::SerialQueue& fileQueue();

// The marker folder, made (with intermediates) on every call, on the caller's thread; nothing when
// the platform gives no Caches directory. An operation on several marker files asks once.
std::optional<std::filesystem::path> markerFolderURL();
// The location of `name` in the marker folder, as markerFolderURL() makes it.
std::optional<std::filesystem::path> markerFileURL(std::string_view name);
// The marker folder's location without making it, for recordings and removals: writeMarker makes
// the folder when a file cannot be opened in it, and a removal has nothing to do without it.
std::optional<std::filesystem::path> openMarkersFolder();
// "kivo_crash_" + raw value + ".flag" (every checkpoint, adLoadCrash included, by that rule).
std::string flagFileName(CrashMarkerCheckpoint checkpoint);

// Gated recordings: the marker holds now, the metadata, the lifecycle file's event and the
// current session identifier.
void recordCheckpoint(CrashMarkerCheckpoint checkpoint, std::optional<CheckpointMetadata> metadata);
void recordAdCallbackCheckpoint(std::string_view callbackName, const std::optional<KivoAdInfo>& adInfo);
void beginAdShowCheckpoint(const KivoAdInfo& adInfo);
// Not gated: removes "kivo_crash_ad_show_crash.flag".
void endAdShowCheckpoint();

// Deletes the flag file `name` ("kivo_crash_sdk_init.flag", ...), whoever wrote it and whatever the
// switch says: the owner of a step calls this right after the step. Returns once the file is gone.
void removeFlagFile(std::string_view name);
// The same for the flag file of `checkpoint`.
void removeFlagFile(CrashMarkerCheckpoint checkpoint);

// Single-file operations, each one synchronous task on the file queue. Reads give nothing for a
// missing, unreadable or undecodable file; writes encode, then replace the file's record as a
// whole. A marker is written in place (a new file when none is there); removing it deletes the file.
void writeMarker(const CrashMarkerInfo& marker, const std::filesystem::path& location);
std::optional<CrashMarkerInfo> readMarker(const std::filesystem::path& location);
void removeMarkerFile(const std::filesystem::path& location);
void writeLifecycleEvent(AppState state, double timestamp, const std::filesystem::path& location);
std::optional<AppLifecycleEvent> readLifecycleEvent(const std::filesystem::path& location);
std::optional<AdLoadTracker> readAdLoadTracker(const std::filesystem::path& location);
void writeAdLoadTracker(const AdLoadTracker& tracker, const std::filesystem::path& location);
void writeSdkConfig(bool enableMarkerCheckpoints, const std::filesystem::path& location);
std::optional<SdkConfig> readSdkConfig(const std::filesystem::path& location);

// The ad-load tracker. updateAdLoadPhase is not gated (its callers test the switch);
// completeAdLoad is. Each read-modify-write is one task on the file queue.
void updateAdLoadPhase(std::string_view adUnitId, std::string_view phase);
void completeAdLoad(std::string_view adUnitId);
void clearAdLoadTracking();

// The previous-run report: reads and deletes what the previous process left (a flag file that holds
// no marker is deleted unreported) and hands a non-empty list of markers to the event logger, which
// uploads them at once.
void reportPreviousSessionCrashes();
std::vector<CrashMarkerInfo> collectAdLoadCrashes();
// The analytics payload of a marker-checkpoint event.
platform::Json crashEventPayload(const CrashMarkerInfo& marker);

}  // namespace kivo::CrashMarkerStore
