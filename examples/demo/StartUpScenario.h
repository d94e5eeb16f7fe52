#pragma once

#include <string>

#include "examples/demo/HostStartUp.h"
#include "examples/demo/Scenario.h"

namespace demo {

// The first launch: the SDK starts against the backend; what reached each ad network, the app
// info received, readiness, and what was kept for the next launch.
class StartUpScenario final : public Scenario {
 public:
  // The C++ host's start-up code.
  StartUpScenario();
  // Another host's; `startCall` names its call for a person to read.
  StartUpScenario(std::string startCall, HostStartUp::Start start);

  std::string_view title() const override { return "Launch 1: start-up"; }
  platform::Result<void> run(DemoHost& host) override;

 private:
  std::string startCall_;
  HostStartUp::Start start_;
};

}  // namespace demo
