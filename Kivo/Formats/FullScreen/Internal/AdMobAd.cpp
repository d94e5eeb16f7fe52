/*
 * Adapts the AdMob SDK's full-screen ads to AdMobAdProtocol, with the rewarded kind's extra steps
 * chosen at compile time. The host's user ID and the custom reward text share one options value on
 * the ad, written from two places: setCustomData stores the text with the current user ID, and
 * present refreshes the ID just before showing while carrying the text over.
 */
#include "Kivo/Formats/FullScreen/Internal/AdMobAd.h"

#include <optional>
#include <type_traits>
#include <utility>

#include "Kivo/Core/KivoAds.h"
#include "Platform/AdServing/FullScreen/AppOpenAd.h"
#include "Platform/AdServing/FullScreen/InterstitialAd.h"
#include "Platform/AdServing/FullScreen/RewardedAd.h"

namespace kivo {
namespace {

using platform::adserving::RewardedAd;
using platform::adserving::ServerSideVerificationOptions;

// The host's user ID goes to the publisher's server with the custom text set earlier, if any.
void sendUserIdForVerification(RewardedAd& ad) {
  // Without a user ID the options stay as they are, so a text set by setCustomData survives.
  const auto userId = KivoAds::shared().userId;
  if (!userId) return;
  // The options are replaced as a whole, so the earlier text is read back first; otherwise it
  // would be lost here.
  const auto current = ad.serverSideVerificationOptions();
  ad.setServerSideVerificationOptions(
      ServerSideVerificationOptions{userId, current ? current->customRewardString : std::nullopt});
}

}  // namespace

template <class Ad>
bool AdMobAd<Ad>::canPresent(const std::shared_ptr<platform::ui::ViewController>& viewController) const {
  return ad_->canPresent(viewController) == nullptr;
}

template <class Ad>
platform::ErrorPtr AdMobAd<Ad>::present(const std::shared_ptr<platform::ui::ViewController>& viewController,
                                        RewardHandler rewardHandler) {
  // A refused ad returns before its options are touched or the reward handler is handed over.
  if (auto error = ad_->canPresent(viewController)) return error;
  if constexpr (std::is_same_v<Ad, RewardedAd>) {
    // Has to come before the presentation, and picks up a user ID set after setCustomData ran.
    sendUserIdForVerification(*ad_);
    // The SDK's closure takes no arguments, so the reward is read here and captured by value,
    // without capturing the ad.
    ad_->present(viewController, [rewardHandler = std::move(rewardHandler), reward = ad_->adReward()] {
      if (rewardHandler) rewardHandler(reward);
    });
  } else {
    ad_->present(viewController);
  }
  return nullptr;
}

template <class Ad>
void AdMobAd<Ad>::setCustomData(const std::string& customData) {
  if constexpr (std::is_same_v<Ad, RewardedAd>) {
    ad_->setServerSideVerificationOptions(ServerSideVerificationOptions{KivoAds::shared().userId, customData});
  }
}

// The members are defined in this file, so a further ad kind needs its own line here to link.
template class AdMobAd<platform::adserving::InterstitialAd>;
template class AdMobAd<platform::adserving::RewardedAd>;
template class AdMobAd<platform::adserving::AppOpenAd>;

}  // namespace kivo
