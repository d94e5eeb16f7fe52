/*
 * Adds a reward and server-side verification options to the shared full-screen ad. The options are
 * read once when presenting and again when the reward is earned, so a change made in between shows
 * up only in the later log entry.
 */
#include "Platform/AdServing/FullScreen/RewardedAd.h"

#include "Platform/AdNetworks/NetworkCallLog.h"

namespace platform::adserving {

RewardedAd::RewardedAd(std::string adUnitId, ScriptedResponse response)
    : FullScreenAd(AdFormat::rewarded, std::move(adUnitId), std::move(response)) {}

void RewardedAd::load(const std::string& adUnitId, std::shared_ptr<const Request> request, LoadCompletion completion) {
  loadAd<RewardedAd>("RewardedAd.load", AdFormat::rewarded, adUnitId, request, std::move(completion));
}

void RewardedAd::setServerSideVerificationOptions(std::optional<ServerSideVerificationOptions> options) {
  adnetworks::NetworkCallLog::shared().record("AdMob", "setServerSideVerificationOptions",
                                              options ? options->description() : "nil");
  options_.set(std::move(options));
}

void RewardedAd::present(const std::shared_ptr<ui::ViewController>& rootViewController,
                         UserDidEarnRewardHandler handler) {
  auto options = serverSideVerificationOptions();
  // Appended piecewise: g++ 12 at -O3 warns falsely (-Wrestrict) on ";" + text.
  std::string suffix;
  // The leading ";" separates the options from the ad unit, which presentAd logs directly before
  // them.
  if (options) {
    suffix = ";";
    suffix += options->description();
  }
  presentAd(rootViewController, suffix, std::move(handler));
}

// What the publisher's server would receive.
void RewardedAd::rewardEarned() {
  auto options = serverSideVerificationOptions();
  // Without options there is no verification entry, but earnReward still goes on to deliver the
  // reward handler.
  if (!options) return;
  adnetworks::NetworkCallLog::shared().record(
      "AdMob", "serverSideVerification",
      options->description() + ";reward=" + adReward().amount.toPlainString() + " " + adReward().type);
}

}  // namespace platform::adserving
