#pragma once

#include "examples/demo/FormatScenario.h"
#include "examples/objc-demo/DemoAppScreen.h"

namespace demo {

// A light popup through KivoObjCLightPopupAdLoader: loaded, the KivoObjCLightPopupAd it hands over
// shown from the host's root controller, reporting an impression, tapped, then closing itself.
class ObjCLightPopupAds final : public FormatScenario {
 public:
  explicit ObjCLightPopupAds(const DemoAppScreen& screen) : screen_(screen) {}

  std::string_view title() const override { return "Light popup"; }
  platform::Result<void> run(DemoHost& host, FormatStage& stage) override;

 private:
  const DemoAppScreen& screen_;
};

}  // namespace demo
