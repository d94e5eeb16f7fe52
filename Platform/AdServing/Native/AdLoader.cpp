/*
 * Turns a load call into a scripted native ad load and reports the outcome to the delegate. The
 * position of the AdChoices icon is settled at construction and passed to each ad made. The report
 * holds the loader weakly, so a load does not keep its loader alive.
 */
#include "Platform/AdServing/Native/AdLoader.h"

#include <algorithm>

#include "Platform/AdServing/AdServingError.h"
#include "Platform/AdServing/Native/NativeAd.h"
#include "Platform/AdServing/Native/NativeAdViewAdOptions.h"
#include "Platform/AdServing/Scripting/ScriptedLoadRunner.h"

namespace platform::adserving {
namespace {

// The first native view options in the list win and later ones are ignored; null entries fail the
// cast and are skipped.
AdChoicesPosition adChoicesPositionOf(const std::vector<std::shared_ptr<const AdLoaderOptions>>& options) {
  for (const auto& option : options) {
    if (auto viewOptions = std::dynamic_pointer_cast<const NativeAdViewAdOptions>(option)) {
      return viewOptions->preferredAdChoicesPosition;
    }
  }
  return AdChoicesPosition::topRightCorner;
}

}  // namespace

AdLoader::AdLoader(std::string adUnitId, std::weak_ptr<ui::ViewController> rootViewController,
                   std::vector<AdLoaderAdType> adTypes, std::vector<std::shared_ptr<const AdLoaderOptions>> options)
    : adUnitId_(std::move(adUnitId)),
      rootViewController_(std::move(rootViewController)),
      adTypes_(std::move(adTypes)),
      adChoicesPosition_(adChoicesPositionOf(options)) {}

void AdLoader::load(std::shared_ptr<const Request> request) {
  const bool servesNative = std::find(adTypes_.begin(), adTypes_.end(), AdLoaderAdType::native) != adTypes_.end();
  const std::string details = std::string(";adTypes=") + (servesNative ? "native" : "none") +
                              ";adChoicesPosition=" + std::string(rawValue(adChoicesPosition_));
  // A count and not a flag, because loads may overlap: with two started and one reported it is 1,
  // and isLoading() stays true.
  ++loading_;
  auto report = [weak = weak_from_this()](Result<ScriptedResponse> outcome) {
    auto self = weak.lock();
    if (!self) return;
    // Lowered before the delegate is called, so during the last report isLoading() is already
    // false.
    --self->loading_;
    auto delegate = self->delegate();
    if (!outcome) {
      if (delegate) delegate->adLoaderDidFailToReceiveAd(*self, outcome.error());
      // A failure ends here, without the finish call that follows a received ad.
      return;
    }
    auto ad = NativeAd::make(self->adUnitId_, std::move(outcome).value(), self->adChoicesPosition_);
    if (!delegate) return;
    delegate->adLoaderDidReceiveNativeAd(*self, ad);
    delegate->adLoaderDidFinishLoading(*self);
  };
  // A loader without the native type still goes through the runner, carrying its error as the
  // refusal, so the failure comes back through the same report and the count drops again.
  LoadCall call{.name = "AdLoader.load",
                .adUnitId = adUnitId_,
                .format = AdFormat::native,
                .request = request,
                .details = details,
                .refusal = servesNative ? nullptr
                                        : makeError(ErrorCode::invalidArgument,
                                                    "Invalid argument: the ad loader asks for no native ads.")};
  runScriptedLoad(call, std::move(report));
}

}  // namespace platform::adserving
