#pragma once

#include "examples/demo/FormatScenario.h"

namespace demo {

// A banner and an MREC placed in the window: each loads (the banner's first load fails and the
// view retries by itself), reports its impression and a paid event, is drawn to a picture and
// tapped (its page opens and the user closes it); the banner refreshes once on its unit's short
// interval; then both are removed.
class BannerAds final : public FormatScenario {
 public:
  std::string_view title() const override { return "Banner and MREC views"; }
  platform::Result<void> run(DemoHost& host, FormatStage& stage) override;
};

}  // namespace demo
