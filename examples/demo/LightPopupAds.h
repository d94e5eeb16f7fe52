#pragma once

#include "examples/demo/FormatScenario.h"

namespace demo {

// A light popup: loaded, shown over the whole screen on its blurred backdrop, reporting its
// impression and a paid event, drawn to a picture, tapped, and left to close itself.
class LightPopupAds final : public FormatScenario {
 public:
  std::string_view title() const override { return "Light popup"; }
  platform::Result<void> run(DemoHost& host, FormatStage& stage) override;
};

}  // namespace demo
