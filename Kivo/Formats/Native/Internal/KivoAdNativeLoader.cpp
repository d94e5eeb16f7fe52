#include "Kivo/Formats/Native/Internal/KivoAdNativeLoader.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Kivo/Formats/Native/Internal/KivoAdNativeInternal.h"
#include "Kivo/Formats/Shared/Internal/ResponseAdInfo.h"
#include "Kivo/Telemetry/Internal/AdEventLogger.h"
#include "Kivo/Values/Internal/AdErrorMapping.h"
#include "Kivo/Values/Internal/AdLogEventType.h"
#include "Kivo/Values/Internal/AdResError.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Kivo/Values/Internal/KivoAdListenerInternal.h"
#include "Kivo/Values/Internal/NetRevenue.h"
#include "Kivo/Values/Internal/ResponseLatency.h"
#include "Kivo/Values/KivoError.h"
#include "Platform/AdServing/Native/AdLoaderAdType.h"
#include "Platform/AdServing/Native/NativeAdViewAdOptions.h"
#include "Platform/AdServing/Request/Request.h"
#include "Platform/Base/BindWeak.h"

namespace kivo {

namespace adserving = platform::adserving;

KivoAdNativeLoader::KivoAdNativeLoader(KivoAdUnitItem unit) : unit_(std::move(unit)) {}

KivoAdNativeLoader::~KivoAdNativeLoader() {
  // Whoever waits for the load would otherwise wait for ever.
  if (continuation_) continuation_(platform::ErrorPtr(KivoError::unspecified()));
}

void KivoAdNativeLoader::loadAd(LoadCompletion completion) {
  LoadCompletion superseded;
  {
    std::lock_guard lock(mutex_);
    adLoader_.reset();
    superseded = std::exchange(continuation_, std::move(completion));
  }
  if (superseded) {
    superseded(platform::ErrorPtr(KivoError::make(KivoError::Code::adLoadFailed, "Superseded by a newer load")));
  }

  AdEventLogger::logAdEvent(AdLogEventType::adRequest, requestAdInfo());
  auto viewOptions = std::make_shared<adserving::NativeAdViewAdOptions>();
  viewOptions->preferredAdChoicesPosition = adserving::AdChoicesPosition::bottomRightCorner;
  auto adLoader = std::make_shared<adserving::AdLoader>(
      unit_.mediationAdUnitId, std::weak_ptr<platform::ui::ViewController>(),
      std::vector<adserving::AdLoaderAdType>{adserving::AdLoaderAdType::native},
      std::vector<std::shared_ptr<const adserving::AdLoaderOptions>>{std::move(viewOptions)});
  adLoader->setDelegate(std::static_pointer_cast<adserving::AdLoaderDelegate>(shared_from_this()));
  {
    std::lock_guard lock(mutex_);
    adLoader_ = adLoader;
  }
  adLoader->load(adserving::Request::request());
}

KivoAdNativeLoader::LoadCompletion KivoAdNativeLoader::takeCompletion(const adserving::AdLoader& adLoader) {
  std::lock_guard lock(mutex_);
  if (adLoader_.get() != &adLoader) return {};
  adLoader_.reset();
  return std::exchange(continuation_, {});
}

void KivoAdNativeLoader::adLoaderDidReceiveNativeAd(adserving::AdLoader& adLoader,
                                                    const std::shared_ptr<adserving::NativeAd>& nativeAd) {
  const KivoAdInfo adInfo = adInfoOf(*nativeAd);
  if (const LoadCompletion completion = takeCompletion(adLoader)) {
    nativeAd->setDelegate(std::static_pointer_cast<adserving::NativeAdDelegate>(shared_from_this()));
    nativeAd->setPaidEventHandler(
        platform::bindWeak(this, [adInfo](KivoAdNativeLoader& self, const adserving::AdValue& adValue) {
          self.handlePaidEvent(adValue, adInfo);
        }));
    completion(makeNativeAd(nativeAd));
  }
  AdEventLogger::logAdEvent(AdLogEventType::adResponse, adInfo);
}

void KivoAdNativeLoader::adLoaderDidFailToReceiveAd(adserving::AdLoader& adLoader, const platform::ErrorPtr& error) {
  if (const LoadCompletion completion = takeCompletion(adLoader)) completion(platform::ErrorPtr(makeKivoError(*error)));
  AdEventLogger::logAdEvent(AdLogEventType::adResponseError, requestAdInfo(), makeAdResError(error));
}

void KivoAdNativeLoader::nativeAdDidRecordImpression(adserving::NativeAd& nativeAd) {
  const KivoAdInfo adInfo = adInfoOf(nativeAd);
  if (const auto onAdImpression = listener_.onAdImpression) onAdImpression(adInfo);
  AdEventLogger::logAdEvent(AdLogEventType::adImpression, adInfo);
}

void KivoAdNativeLoader::nativeAdDidRecordClick(adserving::NativeAd& nativeAd) {
  const KivoAdInfo adInfo = adInfoOf(nativeAd);
  if (const auto onAdClicked = listener_.onAdClicked) onAdClicked(adInfo);
  AdEventLogger::logAdEvent(AdLogEventType::adClick, adInfo);
}

void KivoAdNativeLoader::handlePaidEvent(const adserving::AdValue& adValue, const KivoAdInfo& adInfo) {
  const auto& onAdInternalEvent = KivoAdListenerInternal::onAdInternalEvent(listener_);
  if (onAdInternalEvent) onAdInternalEvent(adInfo, makeRevenueInfo(adValue, unit_.feeRate));
}

KivoAdInfo KivoAdNativeLoader::requestAdInfo() const {
  return KivoAdInfoInternal::make(KivoAdFormat::native, unit_.kivoAdUnitId, std::nullopt, std::nullopt);
}

KivoAdInfo KivoAdNativeLoader::adInfoOf(const adserving::NativeAd& nativeAd) const {
  return makeResponseAdInfo(KivoAdFormat::native, unit_.kivoAdUnitId, *nativeAd.responseInfo());
}

KivoAdNative KivoAdNativeLoader::makeNativeAd(const std::shared_ptr<adserving::NativeAd>& nativeAd) const {
  const auto& responseInfo = *nativeAd->responseInfo();
  std::optional<std::string> network;
  if (const auto& loaded = responseInfo.loadedAdNetworkResponseInfo; loaded && !loaded->adSourceName.empty()) {
    network = loaded->adSourceName;
  }
  const auto& icon = nativeAd->icon();
  return KivoAdNativeInternal::make({
      .unitId = unit_.kivoAdUnitId,
      .title = nativeAd->headline(),
      .advertiser = nativeAd->advertiser(),
      .body = nativeAd->body(),
      .icon = icon ? icon->image() : nullptr,
      .mediaContent = nativeAd->mediaContent() ? std::any(nativeAd->mediaContent()) : std::any(),
      .callToAction = nativeAd->callToAction(),
      .origin = std::any(nativeAd),
      .latency = responseLatency(responseInfo),
      .network = std::move(network),
  });
}

}  // namespace kivo
