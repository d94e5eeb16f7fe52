#pragma once

#include "Kivo/Formats/Shared/Internal/AdType.h"

namespace kivo {

// How one family of ad views differs in the work that every ad view does alike.
struct AdViewFamily {
  AdType adType;
  // The banner view also closes the unit's ad-load tracking on every set-up and load result.
  bool completesAdLoadOnResults = false;
  // Whether the impression's callback marker names the ad.
  bool impressionMarkerHasAdInfo = true;
};

}  // namespace kivo
