#pragma once

#include <optional>
#include <string>

#include "Platform/Json/JsonForward.h"

namespace kivo {

// The step inside an ad callback or a native view.
struct AdMetaData {
  std::string phase;                    // the callback name, or "bindViews" / "renderAd" for a native view
  std::optional<std::string> adUnitId;  // the SDK's unit ID, not the mediation one
  std::optional<std::string> adNetwork;

  bool operator==(const AdMetaData&) const = default;

  static AdMetaData fromJson(platform::JsonObjectReader& reader);
  platform::Json toJson() const;
};

}  // namespace kivo
