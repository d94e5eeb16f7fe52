#pragma once

#include "examples/demo/FormatScenario.h"
#include "examples/objc-demo/DemoAppScreen.h"

namespace demo {

// A banner through KivoObjCBannerView at the bottom of the host's root view: its first load fails
// and it retries by itself, reports an impression, is tapped (its page closed), refreshes once on
// its unit's short interval, and is removed.
class ObjCBannerAds final : public FormatScenario {
 public:
  explicit ObjCBannerAds(const DemoAppScreen& screen) : screen_(screen) {}

  std::string_view title() const override { return "Banner view"; }
  platform::Result<void> run(DemoHost& host, FormatStage& stage) override;

 private:
  const DemoAppScreen& screen_;
};

}  // namespace demo
