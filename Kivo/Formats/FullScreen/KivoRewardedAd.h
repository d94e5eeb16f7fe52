#pragma once

#include <memory>
#include <string>

#include "Kivo/Formats/FullScreen/CommonFullScreenAd.h"
#include "Kivo/Values/KivoRewardedListener.h"

namespace kivo {

// A loaded rewarded ad, from KivoRewardedAdLoader. Main thread.
class KivoRewardedAd final : public CommonFullScreenAd<KivoRewardedAd> {
 public:
  // Shown, failed to show, dismissed and the earned reward.
  const std::shared_ptr<KivoRewardedListener>& rewardedAdListener() const { return rewardedAdListener_; }

  // Over `viewController`, or over the key window's topmost controller without one. When
  // KivoAds::shared().userId is set, it goes to the publisher's server as the rewarded user. An ad
  // that cannot go on screen is reported through onFailedToShow.
  void show(const std::shared_ptr<platform::ui::ViewController>& viewController);
  // Accepted; changes nothing.
  void setPlacement(const std::string& placement);
  // The custom reward text for server-side verification, with KivoAds::shared().userId as the user
  // when it is set; replaces what the ad had.
  void setCustomData(const std::string& customData);

 private:
  friend struct CommonFullScreenAdInternal;
  KivoRewardedAd(std::shared_ptr<AdPresentable> presenter, std::shared_ptr<Listener> listener);

  const std::shared_ptr<KivoRewardedListener> rewardedAdListener_;
};

}  // namespace kivo
