#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/AdServing/AdReward.h"
#include "Platform/AdServing/FullScreen/FullScreenContentDelegate.h"
#include "Platform/AdServing/PaidEventHandler.h"
#include "Platform/AdServing/ResponseInfo.h"
#include "Platform/Foundation/Error.h"
#include "Platform/UI/Views/ViewController.h"

namespace kivo {

// What the full-screen presenter needs of a loaded AdMob ad, whatever its kind (interstitial,
// rewarded, app open).
class AdMobAdProtocol {
 public:
  // Gets the reward the ad grants when the user has earned it.
  using RewardHandler = std::function<void(const std::optional<platform::adserving::AdReward>& reward)>;

  virtual ~AdMobAdProtocol() = default;

  virtual const platform::adserving::ResponseInfo& responseInfo() const = 0;
  // The SDK's can-present check for the controller (none: the key window's topmost); why not is
  // not kept. Main thread.
  virtual bool canPresent(const std::shared_ptr<platform::ui::ViewController>& viewController) const = 0;
  // The same check, then the presentation; the check's error when the ad cannot go on screen.
  // Only a rewarded ad uses `rewardHandler`. Main thread.
  virtual platform::ErrorPtr present(const std::shared_ptr<platform::ui::ViewController>& viewController,
                                     RewardHandler rewardHandler) = 0;
  // A rewarded ad's custom reward text for server-side verification; nothing for other kinds.
  virtual void setCustomData(const std::string& customData) = 0;

  virtual void setFullScreenContentDelegate(std::weak_ptr<platform::adserving::FullScreenContentDelegate> delegate) = 0;
  virtual void setPaidEventHandler(platform::adserving::PaidEventHandler handler) = 0;
};

}  // namespace kivo
