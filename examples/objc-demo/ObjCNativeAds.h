#pragma once

#include "examples/demo/FormatScenario.h"
#include "examples/objc-demo/DemoAppScreen.h"

namespace demo {

// A native ad through a KivoObjCNativeView subclass with the host's own views bound: placed in the
// root view, it loads, reports an impression, is tapped on its call to action, and is removed.
class ObjCNativeAds final : public FormatScenario {
 public:
  explicit ObjCNativeAds(const DemoAppScreen& screen) : screen_(screen) {}

  std::string_view title() const override { return "Native view"; }
  platform::Result<void> run(DemoHost& host, FormatStage& stage) override;

 private:
  const DemoAppScreen& screen_;
};

}  // namespace demo
