#pragma once

#include "Platform/Foundation/Error.h"

namespace platform::adserving {

class BannerView;

// Hears what a banner view's ads do, on the main thread. Every method is optional.
class BannerViewDelegate {
 public:
  virtual ~BannerViewDelegate() = default;

  virtual void bannerViewDidReceiveAd(BannerView&) {}
  virtual void bannerViewDidFailToReceiveAd(BannerView&, const ErrorPtr&) {}
  virtual void bannerViewDidRecordImpression(BannerView&) {}
  virtual void bannerViewDidRecordClick(BannerView&) {}
  // Around the page a click opens over the root view controller.
  virtual void bannerViewWillPresentScreen(BannerView&) {}
  virtual void bannerViewWillDismissScreen(BannerView&) {}
  virtual void bannerViewDidDismissScreen(BannerView&) {}
};

}  // namespace platform::adserving
