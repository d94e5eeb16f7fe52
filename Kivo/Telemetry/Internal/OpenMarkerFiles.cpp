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

platform::InPlaceFile* OpenMarkerFiles::find(const std::filesystem::path& location) {
  for (platform::InPlaceFile& file : files_) {
    if (file.path().native() == location.native()) return &file;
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
  platform::InPlaceFile* file = find(location);
  if (!file) {
    platform::Result<platform::InPlaceFile> opened = platform::InPlaceFile::open(location);
    if (!opened) return false;
    file = &files_.emplace_back(std::move(opened).value());
  }
  // A marker that did not land leaves the earlier one, which the next write or removal replaces.
  return file->replace(record).ok();
}

void OpenMarkerFiles::closeAll() { files_.clear(); }

}  // namespace kivo
