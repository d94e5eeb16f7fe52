/*
 * Runs one ad-serving banner view on behalf of the banner view shown to the host.
 * configureBanner() has to come first, since loadAd() sends no request without a view; results
 * then arrive through the delegate callbacks, which describe the ad as a KivoAdInfo and pass it to
 * the listener and the event log. Paid events take another route, through a handler installed on
 * the view each time an ad is received.
 */
#include "Kivo/Formats/Banner/Internal/KivoAdBannerLoader.h"

#include <optional>
#include <string>
#include <utility>

#include "Kivo/Formats/Shared/Internal/ApsExtras.h"
#include "Kivo/Telemetry/Internal/AdEventLogger.h"
#include "Kivo/Values/Internal/AdErrorMapping.h"
#include "Kivo/Values/Internal/AdLogEventType.h"
#include "Kivo/Values/Internal/AdResError.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Kivo/Values/Internal/KivoAdListenerInternal.h"
#include "Kivo/Values/Internal/NetRevenue.h"
#include "Kivo/Values/Internal/ResponseLatency.h"
#include "Platform/AdServing/Request/Request.h"
#include "Platform/Base/BindWeak.h"
#include "Platform/Runtime/MainThreadCheck.h"

namespace kivo {

namespace adserving = platform::adserving;

KivoAdBannerLoader::KivoAdBannerLoader(KivoAdUnitItem unit)
    : unit_(std::move(unit)), listener_(std::make_shared<KivoAdListener<void>>()) {}

void KivoAdBannerLoader::setRootViewController(std::weak_ptr<platform::ui::ViewController> controller) {
  rootViewController_ = std::move(controller);
  // Before configureBanner() there is no view to update; the stored pointer is applied when one is
  // made.
  if (gadBannerView_) gadBannerView_->setRootViewController(rootViewController_);
}

std::shared_ptr<platform::ui::View> KivoAdBannerLoader::configureBanner(KivoAdBannerSize bannerSize, bool autoLoad) {
  PLATFORM_DCHECK_MAIN_THREAD();
  // Detaches the view about to be replaced, so that a late callback from it is not reported as a
  // result of the new one.
  if (gadBannerView_) gadBannerView_->setDelegate({});
  const adserving::AdSize adSize{width(bannerSize), height(bannerSize)};
  gadBannerView_ = std::make_shared<adserving::BannerView>(adSize);
  // Has to be set before loadAd() below, which derives the format for the request event and the
  // APS extras from it.
  bannerSize_ = bannerSize;
  // shared_from_this() requires the loader to be owned by a shared_ptr already, which is why this
  // cannot happen in the constructor.
  gadBannerView_->setDelegate(std::static_pointer_cast<adserving::BannerViewDelegate>(shared_from_this()));
  gadBannerView_->setAdUnitId(unit_.mediationAdUnitId);
  gadBannerView_->setRootViewController(rootViewController_);
  // Loading comes last, once the delegate that receives the result and the ad unit ID are in
  // place.
  if (autoLoad) loadAd();
  return gadBannerView_;
}

// Describes a request, not a response: the format comes from the configured size, and latency and
// network stay empty.
KivoAdInfo KivoAdBannerLoader::requestAdInfo() const {
  return KivoAdInfoInternal::make(adFormat(bannerSize_), unit_.kivoAdUnitId, std::nullopt, std::nullopt);
}

void KivoAdBannerLoader::loadAd() {
  PLATFORM_DCHECK_MAIN_THREAD();
  AdEventLogger::logAdEvent(AdLogEventType::adRequest, requestAdInfo());
  if (!gadBannerView_) return;
  auto request = adserving::Request::request();
  registerAPSExtras(*request, adFormat(bannerSize_));
  gadBannerView_->load(std::move(request));
}

KivoAdInfo KivoAdBannerLoader::makeBannerAdInfo(const adserving::BannerView& bannerView) const {
  // The format follows the height the SDK's view reports: 50 gives banner, and the 250 of a 300 x
  // 250 view gives mrec, as does every other height.
  const auto format = bannerView.adSize().height != 50 ? KivoAdFormat::mrec : KivoAdFormat::banner;
  const auto responseInfo = bannerView.responseInfo();
  std::optional<std::string> network;
  if (responseInfo && responseInfo->loadedAdNetworkResponseInfo) {
    network = responseInfo->loadedAdNetworkResponseInfo->adSourceName;
  }
  // Without response info the latency is 0.0, not empty as in requestAdInfo().
  return KivoAdInfoInternal::make(format, unit_.kivoAdUnitId, responseInfo ? responseLatency(*responseInfo) : 0.0,
                                  std::move(network));
}

void KivoAdBannerLoader::bannerViewDidReceiveAd(adserving::BannerView& bannerView) {
  const KivoAdInfo adInfo = makeBannerAdInfo(bannerView);
  // The handler keeps its own copy of adInfo, so revenue is reported with the ad it was installed
  // for. It refers to the loader weakly because the loader owns the view that holds the handler; a
  // strong reference would form a cycle and keep both alive.
  bannerView.setPaidEventHandler(
      platform::bindWeak(this, [adInfo](KivoAdBannerLoader& self, const adserving::AdValue& adValue) {
        self.handlePaidEvent(adValue, adInfo);
      }));
  // The closure is copied before the call, so a listener that replaces it from inside the callback
  // does not destroy the function being run. The other callbacks do the same.
  if (const auto onAdLoadSuccess = listener_->onAdLoadSuccess) onAdLoadSuccess(adInfo);
  AdEventLogger::logAdEvent(AdLogEventType::adResponse, adInfo);
}

void KivoAdBannerLoader::bannerViewDidFailToReceiveAd(adserving::BannerView&, const platform::ErrorPtr& error) {
  // The error is dereferenced here, so it must not be null.
  if (const auto onAdLoadFail = listener_->onAdLoadFail) onAdLoadFail(makeKivoError(*error));
  // No latency and no network: those of the ad still shown belong to an earlier response.
  AdEventLogger::logAdEvent(AdLogEventType::adResponseError, requestAdInfo(), makeAdResError(error));
}

void KivoAdBannerLoader::bannerViewDidRecordImpression(adserving::BannerView& bannerView) {
  const KivoAdInfo adInfo = makeBannerAdInfo(bannerView);
  if (const auto onAdImpression = listener_->onAdImpression) onAdImpression(adInfo);
  AdEventLogger::logAdEvent(AdLogEventType::adImpression, adInfo);
}

void KivoAdBannerLoader::bannerViewDidRecordClick(adserving::BannerView& bannerView) {
  const KivoAdInfo adInfo = makeBannerAdInfo(bannerView);
  if (const auto onAdClicked = listener_->onAdClicked) onAdClicked(adInfo);
  AdEventLogger::logAdEvent(AdLogEventType::adClick, adInfo);
}

void KivoAdBannerLoader::handlePaidEvent(const adserving::AdValue& adValue, const KivoAdInfo& adInfo) {
  const auto& onAdInternalEvent = KivoAdListenerInternal::onAdInternalEvent(*listener_);
  // Revenue is worked out with the unit's fee rate, and only when someone listens.
  if (onAdInternalEvent) onAdInternalEvent(adInfo, makeRevenueInfo(adValue, unit_.feeRate));
}

}  // namespace kivo
