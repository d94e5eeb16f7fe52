#pragma once

#include "examples/demo/Scenario.h"

namespace demo {

// The telemetry road: launch 1 dies inside a network start, leaving the SDK's crash marker; launch
// 2, a new process on the same app root, finds it at start-up and uploads it to the backend.
class CrashReportScenario final : public Scenario {
 public:
  std::string_view title() const override { return "Launch 1 crashes; launch 2 reports it"; }
  // The first process's part: the marker, launch 2, and waiting for its report to arrive.
  platform::Result<void> run(DemoHost& host) override;
  // Launch 2 itself, in the process run() started: it stays until that process closes its input.
  static platform::Result<void> runSecondLaunch(DemoHost& host);
};

}  // namespace demo
