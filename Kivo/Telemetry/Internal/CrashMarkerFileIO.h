#pragma once

#include <filesystem>
#include <optional>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Json/JsonCoding.h"

// The file work of the crash-marker store, without the file queue: callers already run on it.
// Silent by design: a marker that cannot be read counts as absent, one that cannot be written is
// skipped, and nothing here may stop the step the marker guards.
namespace kivo::CrashMarkerFileIO {

// Nothing for a missing, unreadable or undecodable file.
template <platform::JsonDecodable T>
std::optional<T> read(const std::filesystem::path& location) {
  platform::Result<platform::Bytes> bytes = platform::FileManager::contents(location);
  if (!bytes) return std::nullopt;
  platform::Result<T> record = platform::decodeJson<T>(*bytes);
  if (!record) return std::nullopt;
  return std::move(record).value();
}

// Replaces the file as a whole; a record that cannot be encoded leaves the earlier file.
template <platform::JsonEncodable T>
void write(const T& record, const std::filesystem::path& location) {
  platform::Result<platform::Bytes> bytes = platform::encodeJson(record);
  if (!bytes) return;
  // Markers are best-effort: a failed write keeps the earlier file, as a failed encoding does. They
  // describe this run for the next one after a crash, so a power loss may take them.
  (void)platform::FileManager::writeAtomically(location, *bytes, platform::ReplaceSafety::processCrash);
}

// A file that is not there is what was wanted; any other failure is as quiet as a failed write.
inline void remove(const std::filesystem::path& location) { (void)platform::FileManager::removeItem(location); }

}  // namespace kivo::CrashMarkerFileIO
