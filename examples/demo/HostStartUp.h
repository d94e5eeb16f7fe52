#pragma once

#include <string>

#include "Platform/Foundation/Result.h"
#include "examples/demo/DemoHost.h"

namespace demo {

// What the host app's own code does at every launch: the log level and consent values on
// KivoAds.shared, initialized(completion), and the main run loop until the completion.
struct HostStartUp {
  static constexpr double kGuardSeconds = 60;

  struct Outcome {
    double seconds = 0;  // from the call to the completion
    bool completedOnMainThread = false;
  };

  // An error when the completion never came or brought one; then with what the backend answered.
  static platform::Result<Outcome> run(DemoHost& host);
  // The consent values it sets, for a person to read.
  static std::string consentSummary();
};

}  // namespace demo
