/*
 * Lets SDK code build a CommonAdBannerView with a service and loader factory of its choice, and
 * reach the view's private driver, through friendship with the class.
 */
#pragma once

#include <memory>
#include <utility>

#include "Kivo/Formats/Banner/CommonAdBannerView.h"
#include "Kivo/Formats/Banner/Internal/AdBannerLoadable.h"
#include "Kivo/Formats/Shared/Internal/AdViewDriver.h"

namespace kivo {

// The SDK's side of CommonAdBannerView: a view over any core service and loader factory, and its
// driver.
struct CommonAdBannerViewInternal {
  static std::shared_ptr<CommonAdBannerView> make(KivoAdUnit unit, KivoAdBannerSize bannerSize,
                                                  std::shared_ptr<KivoServiceProtocol> kivoService, bool autoLoad,
                                                  CommonAdBannerView::BannerLoaderFactory loaderFactory) {
    // The constructor is protected, so std::make_shared could not call it; the friend uses new
    // directly.
    std::shared_ptr<CommonAdBannerView> view(new CommonAdBannerView(std::move(unit), bannerSize, std::move(kivoService),
                                                                    autoLoad, std::move(loaderFactory)));
    // Set-up hands the driver weak_from_this(), which is empty until a shared_ptr owns the view,
    // so it cannot move into the constructor.
    view->startUnitSetUp();
    return view;
  }

  // The reference stays valid only while the view, which holds the driver, is alive.
  static AdViewDriver<std::shared_ptr<AdBannerLoadable>>& driver(const CommonAdBannerView& view) {
    return *view.driver_;
  }
};

}  // namespace kivo
