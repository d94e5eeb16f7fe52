/*
 * Joins the banner view that hosts create to the shared SDK core and the standard loader factory;
 * loading and layout come from CommonAdBannerView.
 */
#include "Kivo/Formats/Banner/KivoAdBannerView.h"

#include <utility>

#include "Kivo/Core/Internal/KivoAdsInternal.h"
#include "Kivo/Core/KivoAds.h"
#include "Kivo/Formats/Banner/Internal/BannerLoaderFactory.h"

namespace kivo {

std::shared_ptr<KivoAdBannerView> KivoAdBannerView::make(KivoAdUnit unit, KivoAdBannerSize bannerSize, bool autoLoad) {
  std::shared_ptr<KivoAdBannerView> view(new KivoAdBannerView(std::move(unit), bannerSize, autoLoad));
  // Must follow the line above: set-up passes on a weak pointer to the view, which needs an owning
  // shared_ptr first.
  view->startUnitSetUp();
  return view;
}

KivoAdBannerView::KivoAdBannerView(KivoAdUnit unit, KivoAdBannerSize bannerSize, bool autoLoad)
    : CommonAdBannerView(std::move(unit), bannerSize, KivoAdsInternal::core(KivoAds::shared()), autoLoad,
                         bannerLoaderFactory()) {}

}  // namespace kivo
