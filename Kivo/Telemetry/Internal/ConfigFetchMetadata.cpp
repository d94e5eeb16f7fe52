#include "Kivo/Telemetry/Internal/ConfigFetchMetadata.h"

#include "Platform/Json/JsonObjectWriter.h"

namespace kivo {

ConfigFetchMetadata ConfigFetchMetadata::fromJson(platform::JsonObjectReader& reader) {
  ConfigFetchMetadata metadata;
  metadata.remoteFinalResult = reader.require<StageResult>("remoteFinalResult");
  metadata.cacheResult = reader.optional<CacheStageResult>("cacheResult");
  return metadata;
}

platform::Json ConfigFetchMetadata::toJson() const {
  return platform::JsonObjectWriter()
      .set("remoteFinalResult", remoteFinalResult)
      .set("cacheResult", cacheResult)
      .take();
}

}  // namespace kivo
