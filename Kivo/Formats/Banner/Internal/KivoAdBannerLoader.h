#pragma once

#include <memory>

#include "Kivo/Formats/Banner/Internal/AdBannerLoadable.h"
#include "Kivo/Formats/Banner/KivoAdBannerSize.h"
#include "Kivo/Values/Internal/KivoAdUnitItem.h"
#include "Kivo/Values/KivoAdInfo.h"
#include "Kivo/Values/KivoAdListener.h"
#include "Platform/AdServing/AdValue.h"
#include "Platform/AdServing/Banner/BannerView.h"
#include "Platform/AdServing/Banner/BannerViewDelegate.h"

namespace kivo {

// Talks to the ad-serving SDK for one banner view: owns the SDK's banner view, loads it with the
// unit's mediation unit ID, reports its callbacks to the listener and logs the banner format's
// analytics events, each after the listener. Made and used on the main thread.
class KivoAdBannerLoader final : public AdBannerLoadable,
                                 public platform::adserving::BannerViewDelegate,
                                 public std::enable_shared_from_this<KivoAdBannerLoader> {
 public:
  explicit KivoAdBannerLoader(KivoAdUnitItem unit);

  const KivoAdUnitItem& unit() const override { return unit_; }
  KivoAdListener<void>& listener() override { return *listener_; }
  std::shared_ptr<platform::ui::ViewController> rootViewController() const override {
    return rootViewController_.lock();
  }
  // Also reaches the SDK's banner view, so that a controller set late still presents the ad's page.
  void setRootViewController(std::weak_ptr<platform::ui::ViewController> controller) override;
  std::shared_ptr<platform::ui::View> configureBanner(KivoAdBannerSize bannerSize, bool autoLoad) override;
  // Logs the request event; then, with a banner view, loads it with the format's APS extras.
  void loadAd() override;

  void bannerViewDidReceiveAd(platform::adserving::BannerView& bannerView) override;
  void bannerViewDidFailToReceiveAd(platform::adserving::BannerView& bannerView,
                                    const platform::ErrorPtr& error) override;
  void bannerViewDidRecordImpression(platform::adserving::BannerView& bannerView) override;
  void bannerViewDidRecordClick(platform::adserving::BannerView& bannerView) override;

  // A paid event of the ad that `adInfo` describes, on the SDK's thread: its net revenue to the
  // listener.
  void handlePaidEvent(const platform::adserving::AdValue& adValue, const KivoAdInfo& adInfo);

 private:
  KivoAdInfo makeBannerAdInfo(const platform::adserving::BannerView& bannerView) const;
  KivoAdInfo requestAdInfo() const;

  const KivoAdUnitItem unit_;
  std::shared_ptr<platform::adserving::BannerView> gadBannerView_;
  KivoAdBannerSize bannerSize_ = KivoAdBannerSize::banner;
  const std::shared_ptr<KivoAdListener<void>> listener_;
  std::weak_ptr<platform::ui::ViewController> rootViewController_;
};

}  // namespace kivo
