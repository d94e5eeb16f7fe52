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

constexpr bool kHasUserConsent = true;
constexpr bool kDoNotSell = false;
constexpr const char* kCcpaString = "1YNN";

// The SDK's own error, and what its last app-info request got as a newcomer needs it said.
platform::ErrorPtr startUpFailed(DemoHost& host, const kivo::KivoErrorPtr& error) {
  std::string reason = "start-up failed: " + error->debugDescription();
  const std::string diagnosis = BackendDiagnosis::startUpFailure(
      host.traffic().latest("GET", host.backend().endpointURL(kivo::KivoApi::Endpoint::appInfo)),
      host.app().backendKeyAdvice());
  if (!diagnosis.empty()) reason += "; " + diagnosis;
  return demoError(std::move(reason));
}

}  // namespace

platform::Result<HostStartUp::Outcome> HostStartUp::run(DemoHost& host) {
  // Shared with the completion: after a timed-out wait it may still come, during a later loop.
  struct Completion {
    kivo::KivoErrorPtr error;
    Outcome outcome;
  };
  auto completion = std::make_shared<Completion>();
  auto ran = host.runMainLoop(
      [completion] {
        kivo::KivoAds& ads = kivo::KivoAds::shared();
        ads.setLogLevel(kivo::KivoLogLevel::debug);
        ads.hasUserConsent = kHasUserConsent;
        ads.doNotSell = kDoNotSell;
        ads.ccpaString = kCcpaString;
        const double start = platform::Clock::current().monotonicNow();
        ads.initialized([completion, start](kivo::KivoErrorPtr error) {
          completion->error = std::move(error);
          completion->outcome.seconds = platform::Clock::current().monotonicNow() - start;
          completion->outcome.completedOnMainThread = platform::isMainThread();
          DemoHost::stopMainLoop();
        });
      },
      kGuardSeconds, "the start-up completion");
  if (!ran) return ran.error();
  if (completion->error) return startUpFailed(host, completion->error);
  return completion->outcome;
}

std::string HostStartUp::consentSummary() {
  return std::string("hasUserConsent ") + (kHasUserConsent ? "true" : "false") + ", doNotSell " +
         (kDoNotSell ? "true" : "false") + ", ccpaString \"" + kCcpaString + "\"";
}

}  // namespace demo
