#include "Kivo/Telemetry/Internal/CacheStageResult.h"

#include <string>

#include "Platform/Json/JsonObjectWriter.h"

namespace kivo {

CacheStageResult CacheStageResult::fromJson(platform::JsonObjectReader& reader) {
  auto type = reader.require<std::string>("type");
  auto result = reader.require<StageResult>("result");
  auto operation = platform::fromRawValue<Operation>(type);
  if (!operation) {
    reader.failCorrupted("type", "Unknown cache operation type: " + type);
    return {};
  }
  return {*operation, result};
}

platform::Json CacheStageResult::toJson() const {
  return platform::JsonObjectWriter().set("type", operation).set("result", result).take();
}

}  // namespace kivo
