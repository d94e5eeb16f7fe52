#include "Kivo/Telemetry/Internal/AdShowCrashMetadata.h"

#include "Platform/Json/JsonObjectWriter.h"

namespace kivo {

AdShowCrashMetadata AdShowCrashMetadata::fromJson(platform::JsonObjectReader& reader) {
  AdShowCrashMetadata metadata;
  metadata.adFormat = reader.require<std::string>("adFormat");
  metadata.adUnitId = reader.require<std::string>("adUnitId");
  metadata.latency = reader.optional<double>("latency");
  metadata.adNetwork = reader.optional<std::string>("adNetwork");
  return metadata;
}

platform::Json AdShowCrashMetadata::toJson() const {
  return platform::JsonObjectWriter()
      .set("adFormat", adFormat)
      .set("adUnitId", adUnitId)
      .set("latency", latency)
      .set("adNetwork", adNetwork)
      .take();
}

}  // namespace kivo
