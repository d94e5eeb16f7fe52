/*
 * Carries one loaded ad from its SDK callbacks to the host. make() hooks the presenter to the ad;
 * after that the delegate methods and the paid-event and reward handlers only hop to the main
 * thread through onMainThread, and a private method does the work there. Clicks, impressions and
 * revenue leave through listener_, which the loader wires, while shown, failed, dismissed and
 * rewarded go through callHost to the listeners set on the presenter.
 */
#include "Kivo/Formats/FullScreen/Internal/KivoAdPresenter.h"

#include <utility>

#include "Kivo/Formats/FullScreen/KivoAppOpenAd.h"
#include "Kivo/Formats/FullScreen/KivoInterstitialAd.h"
#include "Kivo/Formats/FullScreen/KivoRewardedAd.h"
#include "Kivo/Formats/Shared/Internal/AdCallbackCheckpoint.h"
#include "Kivo/Formats/Shared/Internal/MainThreadHop.h"
#include "Kivo/Formats/Shared/Internal/ResponseAdInfo.h"
#include "Kivo/Telemetry/Internal/AdEventLogger.h"
#include "Kivo/Values/Internal/AdErrorMapping.h"
#include "Kivo/Values/Internal/KivoAdListenerInternal.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Kivo/Values/Internal/NetRevenue.h"
#include "Kivo/Values/KivoRewardedItem.h"
#include "Platform/Base/BindWeak.h"
#include "Platform/Runtime/MainThreadCheck.h"

namespace kivo {

template <class T>
KivoAdPresenter<T>::KivoAdPresenter(std::unique_ptr<AdMobAdProtocol> adMobAd, KivoAdUnitItem unit,
                                    KivoAdFormat adFormat)
    : unit_(std::move(unit)), adFormat_(adFormat), adMobAd_(std::move(adMobAd)) {}

// Registration waits until a shared_ptr owns the presenter, because the constructor has no weak
// pointer to itself to give away. The constructor is private, which rules out make_shared.
template <class T>
std::shared_ptr<KivoAdPresenter<T>> KivoAdPresenter<T>::make(std::unique_ptr<AdMobAdProtocol> adMobAd,
                                                             KivoAdUnitItem unit, KivoAdFormat adFormat) {
  std::shared_ptr<KivoAdPresenter> presenter(new KivoAdPresenter(std::move(adMobAd), std::move(unit), adFormat));
  // Converts to the weak_ptr that the protocol takes. The presenter owns the ad, so a strong
  // reference back would form a cycle that frees neither.
  presenter->adMobAd_->setFullScreenContentDelegate(presenter);
  presenter->adMobAd_->setPaidEventHandler(
      [weak = std::weak_ptr<KivoAdPresenter>(presenter)](const platform::adserving::AdValue& adValue) {
        // The value is copied into the closure, since the reference may no longer be valid by the
        // time the main thread runs it.
        onMainThread(weak, [adValue](KivoAdPresenter& self) { self.handlePaidEvent(adValue); });
      });
  return presenter;
}

template <class T>
template <class Handle>
void KivoAdPresenter<T>::onMainThread(std::weak_ptr<KivoAdPresenter> presenter, Handle handle) {
  // Locked only there, so the presenter is never released on the SDK's thread.
  runOnMainThread(platform::bindWeak(std::move(presenter), std::move(handle)));
}

template <class T>
void KivoAdPresenter<T>::logLine(const std::string& event, KivoLogLevel level) const {
  KivoLogger::log(std::string(rawValue(adFormat_)) + " Ad " + event, level);
}

template <class T>
KivoAdInfo KivoAdPresenter<T>::adInfo() const {
  // Carries the Kivo unit ID, not the mediation unit ID used for the load, so it matches the ID in
  // the request event.
  return makeResponseAdInfo(adFormat_, unit_.kivoAdUnitId, adMobAd_->responseInfo());
}

template <class T>
bool KivoAdPresenter<T>::isReady(const std::shared_ptr<platform::ui::ViewController>& viewController) {
  PLATFORM_DCHECK_MAIN_THREAD();
  logLine("isReady", KivoLogLevel::debug);
  return adMobAd_->canPresent(viewController);
}

template <class T>
void KivoAdPresenter<T>::show(const std::shared_ptr<platform::ui::ViewController>& viewController) {
  PLATFORM_DCHECK_MAIN_THREAD();
  logLine("show", KivoLogLevel::debug);
  auto rewardHandler = [weak = this->weak_from_this()](const std::optional<platform::adserving::AdReward>& reward) {
    onMainThread(weak, [reward](KivoAdPresenter& self) { self.handleReward(reward); });
  };
  // Only a refusal found before the presentation returns here. A failure reported by the SDK later
  // arrives through adDidFailToPresentFullScreenContent, and both end in failToShow.
  if (auto error = adMobAd_->present(viewController, std::move(rewardHandler))) failToShow(error);
}

template <class T>
void KivoAdPresenter<T>::adDidRecordImpression(platform::adserving::FullScreenAd&) {
  onMainThread(this->weak_from_this(), [](KivoAdPresenter& self) { self.recordImpression(); });
}

template <class T>
void KivoAdPresenter<T>::adDidRecordClick(platform::adserving::FullScreenAd&) {
  onMainThread(this->weak_from_this(), [](KivoAdPresenter& self) { self.recordClick(); });
}

template <class T>
void KivoAdPresenter<T>::adDidFailToPresentFullScreenContent(platform::adserving::FullScreenAd&,
                                                             const platform::ErrorPtr& error) {
  onMainThread(this->weak_from_this(), [error](KivoAdPresenter& self) { self.failToShow(error); });
}

template <class T>
void KivoAdPresenter<T>::adWillPresentFullScreenContent(platform::adserving::FullScreenAd&) {
  onMainThread(this->weak_from_this(), [](KivoAdPresenter& self) { self.willPresent(); });
}

template <class T>
void KivoAdPresenter<T>::adDidDismissFullScreenContent(platform::adserving::FullScreenAd&) {
  onMainThread(this->weak_from_this(), [](KivoAdPresenter& self) { self.didDismiss(); });
}

// Click and impression reach the host through the loader's forwarders on the ad's listener, which
// write the callback checkpoint themselves.
template <class T>
void KivoAdPresenter<T>::recordImpression() {
  logLine("impression", KivoLogLevel::debug);
  // Computed once, so the listener and the analytics event get the same values.
  const KivoAdInfo info = adInfo();
  // The closure is copied before the call, so it stays alive even if the call replaces it on the
  // listener. An empty one is skipped, and the analytics event is still logged.
  if (const auto forward = listener_->onAdImpression) forward(info);
  AdEventLogger::logAdEvent(AdLogEventType::adImpression, info);
}

template <class T>
void KivoAdPresenter<T>::recordClick() {
  logLine("ad Clicked", KivoLogLevel::debug);
  const KivoAdInfo info = adInfo();
  if (const auto forward = listener_->onAdClicked) forward(info);
  AdEventLogger::logAdEvent(AdLogEventType::adClick, info);
}

template <class T>
template <class HostListener, class Call>
void KivoAdPresenter<T>::callHost(std::string_view callbackName, std::shared_ptr<HostListener> listener,
                                  Call call) const {
  const KivoAdInfo info = adInfo();
  // The body captures this frame by reference, so it has to run before withAdCallbackCheckpoint
  // returns. The listener is tested inside it, so the checkpoint is entered even when none is set.
  withAdCallbackCheckpoint(callbackName, info, [&] {
    if (listener) call(*listener, info);
  });
}

template <class T>
void KivoAdPresenter<T>::failToShow(const platform::ErrorPtr& error) {
  // The error is dereferenced unchecked and must not be null. The host gets the mapped KivoError,
  // while the log line keeps the original description.
  const KivoErrorPtr kivoError = makeKivoError(*error);
  logLine("onFailedToShow: " + error->localizedDescription(), KivoLogLevel::error);
  callHost("onFailedToShow", displayListener_, [&](KivoDisplayListener& listener, const KivoAdInfo& info) {
    if (const auto call = listener.onFailedToShow()) call(info, kivoError);
  });
}

template <class T>
void KivoAdPresenter<T>::willPresent() {
  logLine("onShown", KivoLogLevel::debug);
  callHost("onShown", displayListener_, [](KivoDisplayListener& listener, const KivoAdInfo& info) {
    if (const auto call = listener.onShown()) call(info);
  });
}

template <class T>
void KivoAdPresenter<T>::didDismiss() {
  logLine("onDismiss", KivoLogLevel::debug);
  callHost("onDismiss", displayListener_, [](KivoDisplayListener& listener, const KivoAdInfo& info) {
    if (const auto call = listener.onDismiss()) call(info);
  });
}

template <class T>
void KivoAdPresenter<T>::handleReward(const std::optional<platform::adserving::AdReward>& reward) {
  // An empty reward ends here, with no log line and no callback.
  if (!reward) return;
  logLine("rewarded", KivoLogLevel::debug);
  // The host's item holds a whole number, so a fraction is cut off: an amount of 2.9 arrives as 2.
  const KivoRewardedItem item{reward->amount.truncatedToInt64(), reward->type};
  callHost("onEarnedReward", rewardedAdListener_, [&](KivoRewardedListener& listener, const KivoAdInfo& info) {
    if (const auto call = listener.onEarnedReward()) call(info, item);
  });
}

template <class T>
void KivoAdPresenter<T>::handlePaidEvent(const platform::adserving::AdValue& adValue) {
  // Worked out with the fee rate of the unit this ad was loaded for.
  const KivoRevenueInfo revenue = makeRevenueInfo(adValue, unit_.feeRate);
  // Unlike clicks and impressions, a paid event logs no analytics event here; with no forwarder
  // installed it goes no further.
  if (const auto forward = KivoAdListenerInternal::onAdInternalEvent(*listener_)) forward(adInfo(), revenue);
}

// The template members are defined in this file, so a new loaded-ad type needs its own line here,
// besides the include that makes it complete.
template class KivoAdPresenter<KivoInterstitialAd>;
template class KivoAdPresenter<KivoRewardedAd>;
template class KivoAdPresenter<KivoAppOpenAd>;

}  // namespace kivo
