#pragma once

#include <functional>
#include <memory>

#include "Kivo/Values/Internal/KivoAdUnitItem.h"
#include "Kivo/Values/KivoAdFormat.h"
#include "Platform/Foundation/Result.h"

namespace kivo {

// Loads the AdMob full-screen ad of kind `Ad` (InterstitialAd, RewardedAd or AppOpenAd of
// platform::adserving) for the unit's mediation unit ID, with the format's APS extras, logging the
// request and, on failure, the response error. `completion` runs once, off the main thread, with
// the ad or the mapped KivoError.
template <class Ad>
void loadAdMobAd(const KivoAdUnitItem& unit, KivoAdFormat adFormat,
                 std::function<void(platform::Result<std::shared_ptr<Ad>>)> completion);

}  // namespace kivo
