#include "Kivo/Values/Internal/SdkConfig.h"

#include "Platform/Json/JsonObjectWriter.h"

namespace kivo {

SdkConfig SdkConfig::fromJson(platform::JsonObjectReader& reader) {
  return SdkConfig{reader.require<bool>("enableMarkerCheckpoints")};
}

platform::Json SdkConfig::toJson() const {
  return platform::JsonObjectWriter().set("enableMarkerCheckpoints", enableMarkerCheckpoints).take();
}

}  // namespace kivo
