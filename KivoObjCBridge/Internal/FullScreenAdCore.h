#pragma once

#import <Foundation/Foundation.h>

#include <memory>
#include <optional>

#include "Kivo/Values/KivoAdInfo.h"
#include "Kivo/Values/KivoAdUnit.h"
#include "Kivo/Values/KivoError.h"
#include "Kivo/Values/KivoRewardedItem.h"
#import "KivoObjCBridge/Base/Internal/TextConversion.h"
#import "KivoObjCBridge/Internal/AdInfoConversion.h"
#import "KivoObjCBridge/Internal/BridgeError.h"
#import "KivoObjCBridge/Internal/DelegateRouter.h"
#import "KivoObjCBridge/Internal/ErrorConversion.h"
#import "KivoObjCBridge/KivoObjCAdInfo.h"
#import "KivoObjCBridge/KivoObjCRewardedItem.h"
#include "Platform/Base/BindWeak.h"

namespace kivo::objc {

// The delegate methods of one full-screen format, in the order of its protocol. The first argument
// of each is the wrapper; the rest follow the name.
struct FullScreenSelectors {
  SEL didLoad;              // adInfo
  SEL didFailToLoad;        // error
  SEL didShow;              // adInfo
  SEL didFailToShow;        // adInfo, error
  SEL didEarnReward;        // adInfo, rewardedItem; rewarded ads only
  SEL didClick;             // adInfo
  SEL didRecordImpression;  // adInfo
  SEL didDismiss;           // adInfo
};

// What a full-screen wrapper (interstitial, rewarded, app open) keeps, and how it turns its loader's
// and its loaded ad's closures into delegate calls, each posted to the main queue (see
// DelegateRouter). `Format` names the loader (`Loader`), the ad (`Ad`), the delegate (`Delegate`),
// `adFormat`, `selectors()` and `displayListener(ad)`.
template <class Format>
class FullScreenAdCore final : public DelegateRouter<typename Format::Delegate> {
 public:
  using Ad = typename Format::Ad;
  using Loader = typename Format::Loader;

  // `wrapper` is not retained: it owns the core. Makes the loader for `adUnitId`, with no placement,
  // and hooks its listener.
  static std::shared_ptr<FullScreenAdCore> make(id wrapper, NSString* adUnitId) {
    std::shared_ptr<FullScreenAdCore> core(new FullScreenAdCore(wrapper, adUnitId));
    core->setupLoaderListener();
    return core;
  }

  ~FullScreenAdCore() override { [adUnitId_ release]; }

  void load() { loader_->loadAd(); }
  Loader& loader() const { return *loader_; }

  // `show(ad)` with the loaded ad; before any successful load, the not-ready failure reaches the
  // delegate at once, on the caller's thread, and nothing is shown.
  template <class Show>
  void show(Show show) {
    if (loadedAd_) {
      show(*loadedAd_);
      return;
    }
    NSError* error =
        makeBridgeError(errorDomain, rawValue(KivoError::Code::fullscreenAdNotReady), @"Ad is not ready to show");
    this->send(Format::selectors().didFailToShow, static_cast<KivoObjCAdInfo*>(nil), error);
  }

  // Null until the first successful load, then the ad of the latest one.
  const std::shared_ptr<Ad>& loadedAd() const { return loadedAd_; }
  BOOL isReady() const { return loadedAd_ && loadedAd_->isReady() ? YES : NO; }
  // A new one at each call; nil before the first successful load.
  KivoObjCAdInfo* adInfo() const { return loadedAd_ ? makeObjCAdInfo(loadedAd_->adInfo()) : nil; }

 private:
  using AdInfo = std::optional<KivoAdInfo>;

  FullScreenAdCore(id wrapper, NSString* adUnitId)
      : DelegateRouter<typename Format::Delegate>(wrapper),
        adUnitId_([(adUnitId ?: @"") copy]),
        loader_(Loader::make(KivoAdUnit{makeStdString(adUnitId_), std::nullopt})) {}

  void setupLoaderListener() {
    const auto& selectors = Format::selectors();
    auto& listener = loader_->listener();
    listener.onAdLoadSuccess = platform::bindWeak(this, inAutoreleasePool(&FullScreenAdCore::adDidLoad));
    listener.onAdLoadFail =
        platform::bindWeak(this, inAutoreleasePool([](FullScreenAdCore& core, const KivoErrorPtr& error) {
                             core.post(Format::selectors().didFailToLoad, core.makeError(error));
                           }));
    listener.onAdClicked = postingAdInfo(selectors.didClick);
    listener.onAdImpression = postingAdInfo(selectors.didRecordImpression);
  }

  // Clicks and impressions come through the loader, which forwards them from the ad.
  void setupAdListener() {
    if (!loadedAd_) return;
    const auto& selectors = Format::selectors();
    auto& display = Format::displayListener(*loadedAd_);
    display.onShown() = postingAdInfo(selectors.didShow);
    display.onFailedToShow() = platform::bindWeak(
        this, inAutoreleasePool([](FullScreenAdCore& core, const AdInfo& adInfo, const KivoErrorPtr& error) {
          core.post(Format::selectors().didFailToShow, makeObjCAdInfo(adInfo), core.makeError(error));
        }));
    if constexpr (requires { display.onEarnedReward(); }) {
      display.onEarnedReward() = platform::bindWeak(this, inAutoreleasePool(&FullScreenAdCore::adDidEarnReward));
    }
    display.onDismiss() = postingAdInfo(selectors.didDismiss);
  }

  void adDidLoad(const std::shared_ptr<Ad>& ad, const AdInfo& adInfo) {
    loadedAd_ = ad;
    setupAdListener();
    this->post(Format::selectors().didLoad, makeObjCAdInfo(adInfo));
  }

  void adDidEarnReward(const AdInfo& adInfo, const std::optional<KivoRewardedItem>& reward) {
    if (!reward) return;
    KivoObjCRewardedItem* item =
        [[[KivoObjCRewardedItem alloc] initWithAmount:static_cast<NSInteger>(reward->amount)
                                           rewardType:makeNSString(reward->rewardType)] autorelease];
    this->post(Format::selectors().didEarnReward, makeObjCAdInfo(adInfo), item);
  }

  // A closure that posts `selector` with the converted ad info, present or not.
  auto postingAdInfo(SEL selector) {
    return platform::bindWeak(this, inAutoreleasePool([selector](FullScreenAdCore& core, const AdInfo& adInfo) {
                                core.post(selector, makeObjCAdInfo(adInfo));
                              }));
  }

  NSError* makeError(const KivoErrorPtr& error) const {
    return makeObjCError(error ? *error : *KivoError::unspecified(), ErrorAdContext{adUnitId_, Format::adFormat});
  }

  NSString* const adUnitId_;
  const std::shared_ptr<Loader> loader_;
  std::shared_ptr<Ad> loadedAd_;
};

}  // namespace kivo::objc
