#pragma once

#include <optional>

#include "Kivo/Telemetry/Internal/CacheStageResult.h"
#include "Kivo/Telemetry/Internal/StageResult.h"
#include "Platform/Json/JsonForward.h"

namespace kivo {

// Where the app-info fetch was when its marker was recorded.
struct ConfigFetchMetadata {
  StageResult remoteFinalResult = StageResult::inProgress;
  std::optional<CacheStageResult> cacheResult;  // absent while no cache operation is involved

  bool operator==(const ConfigFetchMetadata&) const = default;

  static ConfigFetchMetadata fromJson(platform::JsonObjectReader& reader);
  platform::Json toJson() const;
};

}  // namespace kivo
