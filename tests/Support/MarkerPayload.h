#pragma once

#include <filesystem>
#include <optional>
#include <variant>

#include "Kivo/Telemetry/Internal/CheckpointMetadata.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/InPlaceFile.h"

namespace kivo::testing {

// Whether `file` holds a record; a removed marker leaves its file blank, or no file at all.
inline bool holdsRecord(const std::filesystem::path& file) {
  const auto contents = platform::FileManager::contents(file);
  return contents && !platform::InPlaceFile::holdsNoRecord(*contents);
}

// The payload of the marker in `file` when its metadata is of the kind `Kind` (a CheckpointMetadata
// case); nothing without a marker, without metadata or with metadata of another kind.
template <class Kind>
std::optional<decltype(Kind::payload)> markerPayload(const std::filesystem::path& file) {
  const auto marker = CrashMarkerStore::readMarker(file);
  if (!marker || !marker->metadata) return std::nullopt;
  const Kind* found = std::get_if<Kind>(&marker->metadata->value);
  if (!found) return std::nullopt;
  return found->payload;
}

}  // namespace kivo::testing
