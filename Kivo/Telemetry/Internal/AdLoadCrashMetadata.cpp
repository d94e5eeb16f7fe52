#include "Kivo/Telemetry/Internal/AdLoadCrashMetadata.h"

#include "Platform/Json/JsonObjectWriter.h"

namespace kivo {

AdLoadCrashMetadata AdLoadCrashMetadata::fromJson(platform::JsonObjectReader& reader) {
  AdLoadCrashMetadata metadata;
  metadata.adUnitId = reader.require<std::string>("adUnitId");
  metadata.phase = reader.require<std::string>("phase");
  metadata.context = reader.require<std::string>("context");
  metadata.adAge = reader.require<double>("adAge");
  metadata.adNetwork = reader.optional<std::string>("adNetwork");
  return metadata;
}

platform::Json AdLoadCrashMetadata::toJson() const {
  return platform::JsonObjectWriter()
      .set("adUnitId", adUnitId)
      .set("phase", phase)
      .set("context", context)
      .set("adAge", adAge)
      .set("adNetwork", adNetwork)
      .take();
}

}  // namespace kivo
