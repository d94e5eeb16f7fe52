#pragma once

#include "examples/demo/FormatScenario.h"

namespace demo {

// A native view with the host's own asset views laid out as a card, and a line banner: each
// placed in the window, loaded, reporting its impression and a paid event, drawn to a picture,
// tapped, and removed.
class NativeAds final : public FormatScenario {
 public:
  std::string_view title() const override { return "Native view and line banner"; }
  platform::Result<void> run(DemoHost& host, FormatStage& stage) override;
};

}  // namespace demo
