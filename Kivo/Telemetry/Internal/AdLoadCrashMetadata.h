#pragma once

#include <optional>
#include <string>

#include "Platform/Json/JsonForward.h"

namespace kivo {

// One ad load the previous process left unfinished, as found at start-up.
struct AdLoadCrashMetadata {
  std::string adUnitId;
  std::string phase;    // "start", "sync", "loader_init" or "load"
  std::string context;  // "foreground", "background_immediate" or "background_uncertain"
  double adAge = 0;     // seconds from the last phase update to the detection
  std::optional<std::string> adNetwork;

  bool operator==(const AdLoadCrashMetadata&) const = default;

  static AdLoadCrashMetadata fromJson(platform::JsonObjectReader& reader);
  platform::Json toJson() const;
};

}  // namespace kivo
