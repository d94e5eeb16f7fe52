#pragma once

#include "examples/demo/FormatScenario.h"
#include "examples/objc-demo/DemoAppScreen.h"

namespace demo {

// An interstitial (its first load finds no fill and the host loads again) and a rewarded ad (its
// reward shown), through KivoObjCInterstitialAd and KivoObjCRewardedAd and the host's delegate:
// loaded, shown from the host's root controller, reporting an impression, tapped and closed.
class ObjCFullScreenAds final : public FormatScenario {
 public:
  explicit ObjCFullScreenAds(const DemoAppScreen& screen) : screen_(screen) {}

  std::string_view title() const override { return "Full-screen ads: interstitial, rewarded"; }
  platform::Result<void> run(DemoHost& host, FormatStage& stage) override;

 private:
  const DemoAppScreen& screen_;
};

}  // namespace demo
