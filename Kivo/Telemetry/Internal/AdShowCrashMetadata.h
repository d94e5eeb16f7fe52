#pragma once

#include <optional>
#include <string>

#include "Platform/Json/JsonForward.h"

namespace kivo {

// The ad being presented when its marker was recorded.
struct AdShowCrashMetadata {
  std::string adFormat;  // the format's analytics name, e.g. "rewarded_video"
  std::string adUnitId;
  std::optional<double> latency;  // load latency, milliseconds
  std::optional<std::string> adNetwork;

  bool operator==(const AdShowCrashMetadata&) const = default;

  static AdShowCrashMetadata fromJson(platform::JsonObjectReader& reader);
  platform::Json toJson() const;
};

}  // namespace kivo
