#pragma once

#include <memory>
#include <utility>

#include "Kivo/Core/Internal/KivoAdUnitSynchronizer.h"
#include "Kivo/Core/Internal/KivoAdsInternal.h"
#include "Kivo/Core/KivoAds.h"
#include "Kivo/Formats/FullScreen/Internal/AdMobAd.h"
#include "Kivo/Formats/FullScreen/Internal/CommonFullScreenAdInternal.h"
#include "Kivo/Formats/FullScreen/Internal/KivoAdPresenter.h"
#include "Kivo/Formats/FullScreen/Internal/LoadAdMobAd.h"
#include "Kivo/Formats/Shared/Internal/ResponseAdInfo.h"
#include "Kivo/Telemetry/Internal/AdEventLogger.h"
#include "Kivo/Values/Internal/KivoAdUnitItem.h"
#include "Kivo/Values/KivoAdFormat.h"

namespace kivo {

// The synchronizer of a full-screen loader whose ads are `Ad`, loaded as the AdMob kind `AdMobKind`
// in `adFormat`, over the core service of KivoAds::shared() (which its first use assembles): its
// factory loads the AdMob ad for the synced unit, records the response and wraps the ad in its
// presenter and loaded-ad object. Errors pass through unchanged.
template <class Ad, class AdMobKind>
std::shared_ptr<KivoAdUnitSynchronizer<std::shared_ptr<Ad>>> makeFullScreenAdSynchronizer(KivoAdFormat adFormat) {
  using Synchronizer = KivoAdUnitSynchronizer<std::shared_ptr<Ad>>;
  auto fullScreenAdFactory = [adFormat](KivoAdUnitItem item, typename Synchronizer::LoaderCompletion done) {
    loadAdMobAd<AdMobKind>(
        item, adFormat,
        [adFormat, item, done = std::move(done)](platform::Result<std::shared_ptr<AdMobKind>> loaded) mutable {
          if (!loaded) return done(loaded.error());
          auto adMobAd = std::move(loaded).value();
          // Always the loader's own format.
          AdEventLogger::logAdEvent(AdLogEventType::adResponse,
                                    makeResponseAdInfo(adFormat, item.kivoAdUnitId, *adMobAd->responseInfo()));
          auto presenter =
              KivoAdPresenter<Ad>::make(std::make_unique<AdMobAd<AdMobKind>>(std::move(adMobAd)), item, adFormat);
          done(CommonFullScreenAdInternal::make<Ad>(std::move(presenter)));
        });
  };
  return std::make_shared<Synchronizer>(KivoAdsInternal::core(KivoAds::shared()), std::move(fullScreenAdFactory));
}

}  // namespace kivo
