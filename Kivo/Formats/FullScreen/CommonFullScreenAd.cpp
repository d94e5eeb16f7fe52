/*
 * Implements what the full-screen ad types have in common by forwarding to the presenter each ad
 * holds. Ad info and readiness are asked of the presenter on every call and not cached here, and
 * showing is bracketed by crash checkpoints.
 */
#include "Kivo/Formats/FullScreen/CommonFullScreenAd.h"

#include <utility>

#include "Kivo/Formats/FullScreen/Internal/AdPresentable.h"
#include "Kivo/Formats/FullScreen/KivoAppOpenAd.h"
#include "Kivo/Formats/FullScreen/KivoInterstitialAd.h"
#include "Kivo/Formats/FullScreen/KivoRewardedAd.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"

namespace kivo {

template <class Self>
CommonFullScreenAd<Self>::CommonFullScreenAd(std::shared_ptr<AdPresentable> presenter,
                                             std::shared_ptr<Listener> listener)
    : adPresenter_(std::move(presenter)), listener_(std::move(listener)) {}

template <class Self>
CommonFullScreenAd<Self>::~CommonFullScreenAd() = default;

template <class Self>
KivoAdInfo CommonFullScreenAd<Self>::adInfo() const {
  return adPresenter_->adInfo();
}

template <class Self>
bool CommonFullScreenAd<Self>::isReady() const {
  return adPresenter_->isReady(nullptr);
}

template <class Self>
void CommonFullScreenAd<Self>::showAd(const std::shared_ptr<platform::ui::ViewController>& viewController) const {
  // The order matters: a crash inside show() happens after the checkpoint has begun and before the
  // call that ends it.
  CrashMarkerStore::beginAdShowCheckpoint(adInfo());
  adPresenter_->show(viewController);
  CrashMarkerStore::endAdShowCheckpoint();
}

// The template bodies live in this source file, so each ad type has to be instantiated here; a new
// type without its own line would fail to link.
template class CommonFullScreenAd<KivoInterstitialAd>;
template class CommonFullScreenAd<KivoRewardedAd>;
template class CommonFullScreenAd<KivoAppOpenAd>;

}  // namespace kivo
