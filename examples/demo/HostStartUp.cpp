#include "examples/demo/HostStartUp.h"

#include <memory>

#include "Kivo/Core/KivoAds.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/MainRunLoop.h"

namespace demo {
namespace {

constexpr bool kHasUserConsent = true;
constexpr bool kDoNotSell = false;
constexpr const char* kCcpaString = "1YNN";

}  // namespace

platform::Result<HostStartUp::Outcome> HostStartUp::run(DemoHost& host) {
  // Shared with the completion: after a timed-out wait it may still come, during a later loop.
  auto outcome = std::make_shared<Outcome>();
  auto ran = host.runMainLoop(
      [outcome] {
        kivo::KivoAds& ads = kivo::KivoAds::shared();
        ads.setLogLevel(kivo::KivoLogLevel::debug);
        ads.hasUserConsent = kHasUserConsent;
        ads.doNotSell = kDoNotSell;
        ads.ccpaString = kCcpaString;
        const double start = platform::Clock::current().monotonicNow();
        ads.initialized([outcome, start](kivo::KivoErrorPtr error) {
          outcome->error = std::move(error);
          outcome->seconds = platform::Clock::current().monotonicNow() - start;
          outcome->completedOnMainThread = platform::isMainThread();
          DemoHost::stopMainLoop();
        });
      },
      kGuardSeconds, "the start-up completion");
  if (!ran) return ran.error();
  return *outcome;
}

std::string HostStartUp::consentSummary() {
  return std::string("hasUserConsent ") + (kHasUserConsent ? "true" : "false") + ", doNotSell " +
         (kDoNotSell ? "true" : "false") + ", ccpaString \"" + kCcpaString + "\"";
}

}  // namespace demo
