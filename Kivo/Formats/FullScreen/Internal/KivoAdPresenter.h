#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Kivo/Formats/FullScreen/HasAdListener.h"
#include "Kivo/Formats/FullScreen/Internal/AdMobAdProtocol.h"
#include "Kivo/Formats/FullScreen/Internal/AdPresentable.h"
#include "Kivo/Values/Internal/KivoAdUnitItem.h"
#include "Kivo/Values/KivoAdFormat.h"
#include "Kivo/Values/KivoLogLevel.h"
#include "Platform/AdServing/AdReward.h"
#include "Platform/AdServing/AdValue.h"
#include "Platform/AdServing/FullScreen/FullScreenContentDelegate.h"

namespace kivo {

// Wraps one loaded AdMob full-screen ad for the loaded-ad object `T`: shows it and turns what the
// AdMob SDK reports into host callbacks, analytics events, crash-marker checkpoints and log lines.
// The SDK may call its delegate, paid-event and reward handlers on any thread; each is handled on
// the main thread, where the listeners are set, so none races with the host or the loader rewiring
// them. The handlers hold the presenter weakly.
template <class T>
class KivoAdPresenter final : public AdPresentable,
                              public platform::adserving::FullScreenContentDelegate,
                              public std::enable_shared_from_this<KivoAdPresenter<T>> {
 public:
  using Listener = typename HasAdListener<T>::Listener;

  // Becomes the ad's delegate and paid-event receiver.
  static std::shared_ptr<KivoAdPresenter> make(std::unique_ptr<AdMobAdProtocol> adMobAd, KivoAdUnitItem unit,
                                               KivoAdFormat adFormat);

  // Clicks, impressions and paid events go here; the loaded-ad object exposes it.
  const std::shared_ptr<Listener>& listener() const { return listener_; }

  std::shared_ptr<KivoDisplayListener> displayListener() const override { return displayListener_; }
  void setDisplayListener(std::shared_ptr<KivoDisplayListener> listener) override {
    displayListener_ = std::move(listener);
  }
  std::shared_ptr<KivoRewardedListener> rewardedAdListener() const override { return rewardedAdListener_; }
  void setRewardedAdListener(std::shared_ptr<KivoRewardedListener> listener) override {
    rewardedAdListener_ = std::move(listener);
  }

  KivoAdInfo adInfo() const override;
  void setPlacement(const std::string&) override {}
  void setCustomData(const std::string& customData) override { adMobAd_->setCustomData(customData); }
  bool isReady(const std::shared_ptr<platform::ui::ViewController>& viewController) override;
  // An ad that cannot go on screen is reported as failed to show.
  void show(const std::shared_ptr<platform::ui::ViewController>& viewController) override;

  void adDidRecordImpression(platform::adserving::FullScreenAd&) override;
  void adDidRecordClick(platform::adserving::FullScreenAd&) override;
  void adDidFailToPresentFullScreenContent(platform::adserving::FullScreenAd&,
                                           const platform::ErrorPtr& error) override;
  void adWillPresentFullScreenContent(platform::adserving::FullScreenAd&) override;
  void adDidDismissFullScreenContent(platform::adserving::FullScreenAd&) override;

 private:
  KivoAdPresenter(std::unique_ptr<AdMobAdProtocol> adMobAd, KivoAdUnitItem unit, KivoAdFormat adFormat);

  // Runs `handle` on the main thread if the presenter still exists there.
  template <class Handle>
  static void onMainThread(std::weak_ptr<KivoAdPresenter> presenter, Handle handle);
  // "<format> Ad <event>".
  void logLine(const std::string& event, KivoLogLevel level) const;
  // `call` with the listener (unless it is unset) and the ad info, inside the ad-callback checkpoint;
  // the listener is held for the call, which may replace it.
  template <class HostListener, class Call>
  void callHost(std::string_view callbackName, std::shared_ptr<HostListener> listener, Call call) const;

  void recordImpression();
  void recordClick();
  void failToShow(const platform::ErrorPtr& error);
  void willPresent();
  void didDismiss();
  void handleReward(const std::optional<platform::adserving::AdReward>& reward);
  void handlePaidEvent(const platform::adserving::AdValue& adValue);

  const KivoAdUnitItem unit_;
  const KivoAdFormat adFormat_;
  const std::unique_ptr<AdMobAdProtocol> adMobAd_;
  const std::shared_ptr<Listener> listener_ = std::make_shared<Listener>();
  std::shared_ptr<KivoDisplayListener> displayListener_;
  std::shared_ptr<KivoRewardedListener> rewardedAdListener_;
};

}  // namespace kivo
