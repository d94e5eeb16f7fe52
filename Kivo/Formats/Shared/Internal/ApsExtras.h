#pragma once

#include "Kivo/Values/KivoAdFormat.h"
#include "Platform/AdServing/Request/Request.h"

namespace kivo {

// Adds the Amazon APS slot extras of `adFormat` to an AdMob request when the configuration file has
// a slot of that format and the format is one APS bids on (banner, MREC, interstitial, rewarded).
// Reads the core service through KivoAds::shared().
void registerAPSExtras(platform::adserving::Request& request, KivoAdFormat adFormat);

}  // namespace kivo
