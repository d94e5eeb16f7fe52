#pragma once

#include <filesystem>
#include <optional>
#include <variant>

#include "Kivo/Telemetry/Internal/CheckpointMetadata.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"

namespace kivo::testing {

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
