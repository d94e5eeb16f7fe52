/*
 * Forwards the calls of AdMobAdProtocol to one SDK ad that it shares ownership of. Calls that are
 * the same for each kind are forwarded inline, while those that depend on the kind are defined in
 * the .cpp file.
 */
#pragma once

#include <memory>
#include <string>

#include "Kivo/Formats/FullScreen/Internal/AdMobAdProtocol.h"

namespace kivo {

// AdMobAdProtocol over one of the AdMob SDK's full-screen ad kinds: InterstitialAd, RewardedAd or
// AppOpenAd of platform::adserving.
template <class Ad>
class AdMobAd final : public AdMobAdProtocol {
 public:
  explicit AdMobAd(std::shared_ptr<Ad> ad) : ad_(std::move(ad)) {}

  const platform::adserving::ResponseInfo& responseInfo() const override { return *ad_->responseInfo(); }
  bool canPresent(const std::shared_ptr<platform::ui::ViewController>& viewController) const override;
  platform::ErrorPtr present(const std::shared_ptr<platform::ui::ViewController>& viewController,
                             RewardHandler rewardHandler) override;
  void setCustomData(const std::string& customData) override;

  void setFullScreenContentDelegate(std::weak_ptr<platform::adserving::FullScreenContentDelegate> delegate) override {
    ad_->setFullScreenContentDelegate(std::move(delegate));
  }
  void setPaidEventHandler(platform::adserving::PaidEventHandler handler) override {
    ad_->setPaidEventHandler(std::move(handler));
  }

 private:
  // Dereferenced without a check, so the constructor needs a non-null ad; loadAdMobAd reports
  // success only with one.
  const std::shared_ptr<Ad> ad_;
};

}  // namespace kivo
