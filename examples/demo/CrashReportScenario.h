#pragma once

#include "examples/demo/Scenario.h"

namespace demo {

// The telemetry road: launch 1 dies inside a network start, leaving the SDK's crash marker; launch
// 2, a new process on the same app root, finds it at start-up and uploads it to the backend, which
// must accept it.
class CrashReportScenario final : public Scenario {
 public:
  std::string_view title() const override { return "Launch 1 crashes; launch 2 reports it"; }
  // The first process's part: the marker, then launch 2 until it ends.
  platform::Result<void> run(DemoHost& host) override;
  // Launch 2 itself, in the process run() started: it ends once the backend has answered its
  // upload, failing unless the backend accepted it, or when the first process has gone.
  static platform::Result<void> runSecondLaunch(DemoHost& host);
};

}  // namespace demo
