/*
 * Presents a loaded rewarded ad and passes its settings to the presenter, keeping no copy of
 * placement or custom data here.
 */
#include "Kivo/Formats/FullScreen/KivoRewardedAd.h"

#include <utility>

#include "Kivo/Formats/FullScreen/Internal/AdPresentable.h"
#include "Kivo/Values/Internal/KivoDisplayListenerInternal.h"

namespace kivo {

KivoRewardedAd::KivoRewardedAd(std::shared_ptr<AdPresentable> presenter, std::shared_ptr<Listener> listener)
    : CommonFullScreenAd(std::move(presenter), std::move(listener)),
      rewardedAdListener_(KivoDisplayListenerInternal::makeRewardedListener()) {
  // One object hears shown, failed to show, dismissed and the reward.
  adPresenter().setRewardedAdListener(rewardedAdListener_);
  // The same object is registered a second time because the presenter takes reward and display
  // listeners separately; without this call only the reward registration would be in place.
  adPresenter().setDisplayListener(rewardedAdListener_);
}

void KivoRewardedAd::show(const std::shared_ptr<platform::ui::ViewController>& viewController) {
  showAd(viewController);
}

void KivoRewardedAd::setPlacement(const std::string& placement) { adPresenter().setPlacement(placement); }

void KivoRewardedAd::setCustomData(const std::string& customData) { adPresenter().setCustomData(customData); }

}  // namespace kivo
