#pragma once

#include "Platform/Json/JsonForward.h"

namespace kivo {

// The SDK configuration the backend sends with the app info; saved as "sdkConfig.json" so that it
// decides at the next launch whether crash markers are written.
struct SdkConfig {
  bool enableMarkerCheckpoints = false;

  bool operator==(const SdkConfig&) const = default;

  static SdkConfig fromJson(platform::JsonObjectReader& reader);
  platform::Json toJson() const;
};

}  // namespace kivo
