/*
 * Loads rewarded ads through the generic full-screen loader and adds one step of its own, the
 * unit's placement.
 */
#include "Kivo/Formats/FullScreen/KivoRewardedAdLoader.h"

#include <utility>

#include "Kivo/Formats/FullScreen/Internal/FullScreenAdFactory.h"
#include "Platform/AdServing/FullScreen/RewardedAd.h"

namespace kivo {

std::shared_ptr<KivoRewardedAdLoader> KivoRewardedAdLoader::make(KivoAdUnit unit) {
  return connected(new KivoRewardedAdLoader(std::move(unit)));
}

KivoRewardedAdLoader::KivoRewardedAdLoader(KivoAdUnit unit)
    : KivoAdLoader(std::move(unit), makeFullScreenAdSynchronizer<KivoRewardedAd, platform::adserving::RewardedAd>(
                                        KivoAdFormat::rewarded)) {}

void KivoRewardedAdLoader::attachLoadedAd(const Ad& ad) {
  // Done before the base class attaches the ad, so the ad already has its placement by then. A
  // unit without one skips the call.
  if (const auto& placement = unit().placement) ad->setPlacement(*placement);
  KivoAdLoader::attachLoadedAd(ad);
}

}  // namespace kivo
