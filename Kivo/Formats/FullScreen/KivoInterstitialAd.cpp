/*
 * Presents a loaded interstitial over a given controller. The constructor makes its display
 * listener and registers it with the presenter; the field is const, so unlike the app-open ad's it
 * cannot be replaced.
 */
#include "Kivo/Formats/FullScreen/KivoInterstitialAd.h"

#include <utility>

#include "Kivo/Formats/FullScreen/Internal/AdPresentable.h"

namespace kivo {

KivoInterstitialAd::KivoInterstitialAd(std::shared_ptr<AdPresentable> presenter, std::shared_ptr<Listener> listener)
    : CommonFullScreenAd(std::move(presenter), std::move(listener)),
      interstitialListener_(std::make_shared<KivoInterstitialListener>()) {
  adPresenter().setDisplayListener(interstitialListener_);
}

void KivoInterstitialAd::show(const std::shared_ptr<platform::ui::ViewController>& viewController) {
  showAd(viewController);
}

}  // namespace kivo
