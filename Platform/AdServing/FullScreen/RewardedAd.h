#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/AdServing/AdReward.h"
#include "Platform/AdServing/FullScreen/FullScreenAd.h"
#include "Platform/AdServing/FullScreen/ServerSideVerificationOptions.h"

namespace platform::adserving {

// A full-screen ad that rewards the user who watches it.
class RewardedAd final : public FullScreenAd {
 public:
  using LoadCompletion = std::function<void(std::shared_ptr<RewardedAd>, ErrorPtr)>;
  // Called when the user has earned the reward; read adReward() for it. On a thread the SDK chooses.
  using UserDidEarnRewardHandler = std::function<void()>;

  // The ad or the error, on the main thread. Any thread; the request may be null.
  static void load(const std::string& adUnitId, std::shared_ptr<const Request> request, LoadCompletion completion);

  AdReward adReward() const { return script().reward; }

  // Sent to the publisher's server with the earned reward. Any thread.
  std::optional<ServerSideVerificationOptions> serverSideVerificationOptions() const { return options_.get(); }
  void setServerSideVerificationOptions(std::optional<ServerSideVerificationOptions> options);

  // Main thread. When the ad cannot go on screen, the delegate hears why.
  void present(const std::shared_ptr<ui::ViewController>& rootViewController, UserDidEarnRewardHandler handler);

 private:
  friend class FullScreenAd;
  RewardedAd(std::string adUnitId, ScriptedResponse response);
  void rewardEarned() override;

  Guarded<std::optional<ServerSideVerificationOptions>> options_;
};

}  // namespace platform::adserving
