#pragma once

#include <string_view>

namespace kivo {

// Moves the unit's entry in the crash markers' ad-load tracker to `phase` ("start", "sync",
// "loader_init", "load"), only while crash markers are on.
void trackAdLoadPhase(std::string_view adUnitId, std::string_view phase);

}  // namespace kivo
