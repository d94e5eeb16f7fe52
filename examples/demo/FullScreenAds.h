#pragma once

#include "examples/demo/FormatScenario.h"

namespace demo {

// An interstitial, a rewarded ad and an app-open ad, each loaded (the interstitial's first load
// finds no fill and the host loads again), shown, reporting an impression and a paid event,
// tapped by the user and closed.
class FullScreenAds final : public FormatScenario {
 public:
  std::string_view title() const override { return "Full-screen ads: interstitial, rewarded, app open"; }
  platform::Result<void> run(DemoHost& host, FormatStage& stage) override;
};

}  // namespace demo
