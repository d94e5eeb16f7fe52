#pragma once

#include "examples/demo/Scenario.h"

namespace demo {

// The first launch: the SDK starts against the backend; what reached each ad network, the app
// info received, readiness, and what was kept for the next launch.
class StartUpScenario final : public Scenario {
 public:
  std::string_view title() const override { return "Launch 1: start-up"; }
  platform::Result<void> run(DemoHost& host) override;
};

}  // namespace demo
