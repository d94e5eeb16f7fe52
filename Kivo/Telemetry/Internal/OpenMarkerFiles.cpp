#include "Kivo/Telemetry/Internal/OpenMarkerFiles.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Runtime/ResetRegistry.h"

namespace kivo {

OpenMarkerFiles& OpenMarkerFiles::shared() {
  // Never destroyed: markers may be written until the process ends.
  static auto* files =
      platform::ResetRegistry::keep(new OpenMarkerFiles(), [](OpenMarkerFiles& made) { made.closeAll(); });
  return *files;
}

OpenMarkerFiles::Entry* OpenMarkerFiles::find(const std::filesystem::path& location) {
  for (Entry& entry : entries_) {
    if (entry.file.path().native() == location.native()) return &entry;
  }
  return nullptr;
}

void OpenMarkerFiles::write(const std::filesystem::path& location, std::span<const std::uint8_t> record) {
  // The folder is made only when a file cannot be opened in it: one already open needs no check.
  if (replace(location, record)) return;
  (void)platform::FileManager::createDirectory(location.parent_path(), true);  // a failure shows below
  (void)replace(location, record);  // no folder, no space: skipped, as a failed marker write always was
}

bool OpenMarkerFiles::replace(const std::filesystem::path& location, std::span<const std::uint8_t> record) {
  Entry* entry = find(location);
  if (!entry) {
    platform::Result<platform::InPlaceFile> opened = platform::InPlaceFile::open(location);
    if (!opened) return false;
    entry = &entries_.emplace_back(Entry{std::move(opened).value(), false});
  }
  // A marker that did not land leaves the earlier one, which the next write or removal replaces.
  if (!entry->file.replace(record)) return false;
  if (!entry->holding) holding_.fetch_add(1, std::memory_order_release);
  entry->holding = true;
  return true;
}

bool OpenMarkerFiles::erase(const std::filesystem::path& location) {
  Entry* entry = find(location);
  if (!entry) return false;
  if (!entry->holding) return true;
  (void)entry->file.blank();  // a marker that stays counts as a crash at worst, never as a failure
  entry->holding = false;
  holding_.fetch_sub(1, std::memory_order_release);
  return true;
}

void OpenMarkerFiles::closeAll() {
  entries_.clear();
  holding_.store(0, std::memory_order_release);
}

}  // namespace kivo
