/*
 * Runs one AdMob load and settles its outcome. The request is recorded and given its extras, then
 * the SDK's answer is moved to the background pool, where an ad is passed straight on and an error
 * is first mapped, logged and recorded. Loads share no state here: what the answer needs travels
 * in the closures, so several can overlap.
 */
#include "Kivo/Formats/FullScreen/Internal/LoadAdMobAd.h"

#include <optional>
#include <string>
#include <utility>

#include "Kivo/Formats/Shared/Internal/ApsExtras.h"
#include "Kivo/Telemetry/Internal/AdEventLogger.h"
#include "Kivo/Values/Internal/AdErrorMapping.h"
#include "Kivo/Values/Internal/AdResError.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/AdServing/FullScreen/AppOpenAd.h"
#include "Platform/AdServing/FullScreen/InterstitialAd.h"
#include "Platform/AdServing/FullScreen/RewardedAd.h"
#include "Platform/AdServing/Request/Request.h"
#include "Platform/Runtime/BackgroundPool.h"

namespace kivo {

template <class Ad>
void loadAdMobAd(const KivoAdUnitItem& unit, KivoAdFormat adFormat,
                 std::function<void(platform::Result<std::shared_ptr<Ad>>)> completion) {
  const std::string format(rawValue(adFormat));
  KivoLogger::log("📱 " + format + " 광고 로드 시작", KivoLogLevel::debug);
  // Made before there is an ad and kept for the failure event, so the request and its error are
  // recorded under the same info.
  KivoAdInfo requestInfo = KivoAdInfoInternal::make(adFormat, unit.kivoAdUnitId, std::nullopt, std::nullopt);
  AdEventLogger::logAdEvent(AdLogEventType::adRequest, requestInfo);
  auto request = platform::adserving::Request::request();
  // Has to come before Ad::load, which takes the request as it stands.
  registerAPSExtras(*request, adFormat);

  // The unit is only a reference and may be gone when the answer comes, so the closures own copies
  // of what they need from it.
  Ad::load(unit.mediationAdUnitId, request,
           [format, requestInfo = std::move(requestInfo), completion = std::move(completion)](
               std::shared_ptr<Ad> ad, platform::ErrorPtr error) mutable {
             // The SDK answers on the main thread; the load goes on in the background.
             platform::BackgroundPool::shared().post(
                 platform::TaskPriority::userInitiated,
                 [format, requestInfo = std::move(requestInfo), completion = std::move(completion), ad = std::move(ad),
                  error = std::move(error)]() mutable {
                   // An answer with neither an ad nor an error counts as an unspecified failure.
                   if (!error && !ad) error = KivoError::unspecified();
                   // The error decides: if an ad came along with one, the load still counts as
                   // failed and the ad is dropped.
                   if (!error) {
                     KivoLogger::log("✅ " + format + " 광고 로드 성공", KivoLogLevel::debug);
                     completion(std::move(ad));
                     return;
                   }
                   const KivoErrorPtr kivoError = makeKivoError(*error);
                   KivoLogger::log("❌ " + format + " 광고 로드 실패: " + std::string(caseName(kivoError->code())) +
                                       ", " + kivoError->message(),
                                   KivoLogLevel::error);
                   // The event is built from the error before mapping, while the completion gets
                   // the mapped one.
                   AdEventLogger::logAdEvent(AdLogEventType::adResponseError, requestInfo, makeAdResError(error));
                   // Passed as a general ErrorPtr, the error type used by Result; KivoAdLoader
                   // gets the KivoError back with errorAs.
                   completion(platform::ErrorPtr(kivoError));
                 });
           });
}

// The definition is in this file, so each ad kind to be loaded needs an instantiation here.
template void loadAdMobAd<platform::adserving::InterstitialAd>(
    const KivoAdUnitItem&, KivoAdFormat,
    std::function<void(platform::Result<std::shared_ptr<platform::adserving::InterstitialAd>>)>);
template void loadAdMobAd<platform::adserving::RewardedAd>(
    const KivoAdUnitItem&, KivoAdFormat,
    std::function<void(platform::Result<std::shared_ptr<platform::adserving::RewardedAd>>)>);
template void loadAdMobAd<platform::adserving::AppOpenAd>(
    const KivoAdUnitItem&, KivoAdFormat,
    std::function<void(platform::Result<std::shared_ptr<platform::adserving::AppOpenAd>>)>);

}  // namespace kivo
