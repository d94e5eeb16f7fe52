/*
 * Starts the SDK and waits on the main run loop for its completion, turning the callback into an
 * ordinary result. The start itself is a function passed in, so run() can time and check any start
 * that calls its completion; kivoAdsStart() is the one that uses KivoAds directly. A reported
 * error gets a diagnosis drawn from the recorded backend traffic.
 */
#include "examples/demo/HostStartUp.h"

#include <memory>

#include "Kivo/Core/Backend/Internal/KivoApi.h"
#include "Kivo/Core/KivoAds.h"
#include "Kivo/Values/KivoError.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "examples/demo/BackendDiagnosis.h"
#include "examples/demo/DemoError.h"

namespace demo {
namespace {

// The SDK's own error, and what its last app-info request got as a newcomer needs it said.
platform::ErrorPtr startUpFailed(DemoHost& host, const std::string& error) {
  std::string reason = "start-up failed: " + error;
  const std::string diagnosis = BackendDiagnosis::startUpFailure(
      host.traffic().latest("GET", host.backend().endpointURL(kivo::KivoApi::Endpoint::appInfo)),
      host.app().backendKeyAdvice());
  // An empty diagnosis means there is nothing to add, so the SDK's error stands alone.
  if (!diagnosis.empty()) reason += "; " + diagnosis;
  return demoError(std::move(reason));
}

}  // namespace

HostStartUp::Start HostStartUp::kivoAdsStart() {
  return [](Completed completed) {
    kivo::KivoAds& ads = kivo::KivoAds::shared();
    ads.setLogLevel(kivo::KivoLogLevel::debug);
    // The consent values are set before initialized(), so they are in place when start-up begins.
    ads.hasUserConsent = kHasUserConsent;
    ads.doNotSell = kDoNotSell;
    ads.ccpaString = kCcpaString;
    ads.initialized([completed = std::move(completed)](kivo::KivoErrorPtr error) {
      // A null error means success and becomes an empty optional, the form run() tests.
      completed(error ? std::optional<std::string>(error->debugDescription()) : std::nullopt);
    });
  };
}

platform::Result<HostStartUp::Outcome> HostStartUp::run(DemoHost& host, const Start& start) {
  // Shared with the completion: after a timed-out wait it may still come, during a later loop.
  struct Completion {
    std::optional<std::string> error;
    Outcome outcome;
  };
  auto completion = std::make_shared<Completion>();
  auto ran = host.runMainLoop(
      [completion, start] {
        const double began = platform::Clock::current().monotonicNow();
        start([completion, began](std::optional<std::string> error) {
          completion->error = std::move(error);
          completion->outcome.seconds = platform::Clock::current().monotonicNow() - began;
          // Only recorded, not enforced: the caller can read it from the outcome.
          completion->outcome.completedOnMainThread = platform::isMainThread();
          // Comes last, so the error and the outcome are filled in before the loop ends and run()
          // reads them.
          DemoHost::stopMainLoop();
        });
      },
      kGuardSeconds, "the start-up completion");
  // A wait that ran out returns its own error, without the backend diagnosis.
  if (!ran) return ran.error();
  if (completion->error) return startUpFailed(host, *completion->error);
  return completion->outcome;
}

// Built from the same constants that kivoAdsStart() sets, so the printed values match them.
std::string HostStartUp::consentSummary() {
  return std::string("hasUserConsent ") + (kHasUserConsent ? "true" : "false") + ", doNotSell " +
         (kDoNotSell ? "true" : "false") + ", ccpaString \"" + kCcpaString + "\"";
}

}  // namespace demo
