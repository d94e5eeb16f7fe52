#pragma once

#include <optional>
#include <string>

namespace kivo {

// What a host names an ad by. Not validated here: an unknown or empty unit ID fails at the lookup.
struct KivoAdUnit {
  std::string unitId;  // the SDK's own ad unit ID, never the mediation unit ID
  std::optional<std::string> placement;
};

}  // namespace kivo
