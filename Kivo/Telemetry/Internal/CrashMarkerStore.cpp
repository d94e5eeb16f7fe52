#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"

#include "Kivo/Telemetry/Internal/CrashMarkerFileIO.h"
#include "Kivo/Telemetry/Internal/OpenMarkerFiles.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Runtime/ResetRegistry.h"

namespace kivo::CrashMarkerStore {
namespace {

// Set once at core assembly, before anything records; atomic only so that tests may reset it.
platform::ResettableAtomic<bool> checkpointsEnabled{false};

}  // namespace

bool markerCheckpointsEnabled() { return checkpointsEnabled.load(); }

void setMarkerCheckpointsEnabled(bool enabled) { checkpointsEnabled.store(enabled); }

platform::SerialQueue& fileQueue() {
  static auto* queue = new platform::SerialQueue("com.kivo.crashmarker.fileio", platform::TaskPriority::utility);
  return *queue;  // never destroyed: markers may be written until the process ends
}

std::optional<std::filesystem::path> markerFolderURL() {
  std::optional<std::filesystem::path> caches = platform::FileManager::cachesDirectory();
  if (!caches) return std::nullopt;
  std::filesystem::path folder = *caches / kMarkerFolderName;
  // Markers are best-effort: without the folder their writes fail quietly.
  (void)platform::FileManager::createDirectory(folder, true);
  return folder;
}

std::optional<std::filesystem::path> markerFileURL(std::string_view name) {
  std::optional<std::filesystem::path> folder = markerFolderURL();
  if (!folder) return std::nullopt;
  return *folder / name;
}

std::optional<std::filesystem::path> openMarkersFolder() {
  std::optional<std::filesystem::path> caches = platform::FileManager::cachesDirectory();
  if (!caches) return std::nullopt;
  return *caches / kMarkerFolderName;
}

std::string flagFileName(CrashMarkerCheckpoint checkpoint) {
  return "kivo_crash_" + std::string(platform::rawValue(checkpoint)) + ".flag";
}

void removeFlagFile(std::string_view name) {
  // Whoever wrote it, markers on or off: a flag an earlier process left is gone too.
  const std::optional<std::filesystem::path> folder = openMarkersFolder();
  if (!folder) return;
  removeMarkerFile(*folder / name);
}

void removeFlagFile(CrashMarkerCheckpoint checkpoint) { removeFlagFile(CrashMarkerStore::flagFileName(checkpoint)); }

void writeMarker(const CrashMarkerInfo& marker, const std::filesystem::path& location) {
  platform::Result<platform::Bytes> bytes = platform::encodeJson(marker);
  if (!bytes) return;  // a record that cannot be encoded leaves the earlier file
  fileQueue().sync([&] { OpenMarkerFiles::shared().write(location, *bytes); });
}

std::optional<CrashMarkerInfo> readMarker(const std::filesystem::path& location) {
  return fileQueue().syncValue([&] { return CrashMarkerFileIO::read<CrashMarkerInfo>(location); });
}

void removeMarkerFile(const std::filesystem::path& location) {
  fileQueue().sync([&] { CrashMarkerFileIO::remove(location); });
}

void writeLifecycleEvent(AppState state, double timestamp, const std::filesystem::path& location) {
  const AppLifecycleEvent event{timestamp, state};
  fileQueue().sync([&] { CrashMarkerFileIO::write(event, location); });
}

std::optional<AppLifecycleEvent> readLifecycleEvent(const std::filesystem::path& location) {
  return fileQueue().syncValue([&] { return CrashMarkerFileIO::read<AppLifecycleEvent>(location); });
}

std::optional<AdLoadTracker> readAdLoadTracker(const std::filesystem::path& location) {
  return fileQueue().syncValue([&] { return CrashMarkerFileIO::read<AdLoadTracker>(location); });
}

void writeAdLoadTracker(const AdLoadTracker& tracker, const std::filesystem::path& location) {
  fileQueue().sync([&] { CrashMarkerFileIO::write(tracker, location); });
}

void writeSdkConfig(bool enableMarkerCheckpoints, const std::filesystem::path& location) {
  const SdkConfig config{enableMarkerCheckpoints};
  fileQueue().sync([&] {
    // Most launches receive what the previous one saved: a read is cheaper than a write.
    if (CrashMarkerFileIO::read<SdkConfig>(location) != config) CrashMarkerFileIO::write(config, location);
  });
}

std::optional<SdkConfig> readSdkConfig(const std::filesystem::path& location) {
  return fileQueue().syncValue([&] { return CrashMarkerFileIO::read<SdkConfig>(location); });
}

}  // namespace kivo::CrashMarkerStore
