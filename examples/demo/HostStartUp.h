#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Platform/Foundation/Result.h"
#include "examples/demo/DemoHost.h"

namespace demo {

// What the host app's own code does at every launch: the log level and consent values on
// KivoAds.shared, initialized(completion), and the main run loop until the completion.
struct HostStartUp {
  static constexpr double kGuardSeconds = 60;
  // The consent values every host of the demo sets.
  static constexpr bool kHasUserConsent = true;
  static constexpr bool kDoNotSell = false;
  static constexpr const char* kCcpaString = "1YNN";

  struct Outcome {
    double seconds = 0;  // from the call to the completion
    bool completedOnMainThread = false;
  };

  // Called once by the SDK's completion: the SDK's error as text, none on success.
  using Completed = std::function<void(std::optional<std::string> error)>;
  // A host's start-up code, run on the main thread: the log level, the consent values, then the
  // start with a completion that calls `completed`.
  using Start = std::function<void(Completed completed)>;

  // The C++ host's: on KivoAds::shared(), initialized(completion).
  static Start kivoAdsStart();

  // Runs `start`, then the main run loop until the completion. An error when the completion never
  // came or brought one; then with what the backend answered.
  static platform::Result<Outcome> run(DemoHost& host, const Start& start = kivoAdsStart());
  // The consent values it sets, for a person to read.
  static std::string consentSummary();
};

}  // namespace demo
