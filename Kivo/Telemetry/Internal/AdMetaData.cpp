#include "Kivo/Telemetry/Internal/AdMetaData.h"

#include "Platform/Json/JsonObjectWriter.h"

namespace kivo {

AdMetaData AdMetaData::fromJson(platform::JsonObjectReader& reader) {
  AdMetaData metadata;
  metadata.phase = reader.require<std::string>("phase");
  metadata.adUnitId = reader.optional<std::string>("adUnitId");
  metadata.adNetwork = reader.optional<std::string>("adNetwork");
  return metadata;
}

platform::Json AdMetaData::toJson() const {
  return platform::JsonObjectWriter().set("phase", phase).set("adUnitId", adUnitId).set("adNetwork", adNetwork).take();
}

}  // namespace kivo
