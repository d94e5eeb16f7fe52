#import "examples/objc-demo/ObjCFullScreenAds.h"

#include <functional>
#include <string>

#import "KivoObjCBridge/KivoObjCInterstitialAd.h"
#import "KivoObjCBridge/KivoObjCRewardedAd.h"
#include "Platform/Runtime/Clock.h"
#include "examples/demo/DemoError.h"
#include "examples/demo/DemoOutput.h"
#include "examples/demo/PresentedAdSteps.h"
#import "examples/objc-demo/DemoAdDelegate.h"
#import "examples/objc-demo/ObjCDescription.h"
#import "examples/objc-demo/ObjCPaidEvents.h"

namespace demo {
namespace {

constexpr double kGuardSeconds = 10;
// A host that finds no fill tries once more.
constexpr int kLoadAttempts = 2;

struct Format {
  const char* name;
  const char* className;
  const char* unitId;
  bool rewards;
};

constexpr Format kInterstitial{"Interstitial", "KivoObjCInterstitialAd", "demo-interstitial", false};
constexpr Format kRewarded{"Rewarded", "KivoObjCRewardedAd", "demo-rewarded", true};

template <class AdClass>
platform::Result<void> load(DemoHost& host, FormatStage& stage, const Format& format, AdClass* ad) {
  const auto& log = stage.log();
  for (int attempt = 1;; ++attempt) {
    output::step(attempt == 1 ? "[ad load]" : "[ad load] again, as a host does after a failed load");
    log->restartClock();
    auto loaded = log->heardMore("onAdLoadSuccess");
    auto failed = log->heardMore("onAdLoadFail");
    const double started = platform::Clock::current().monotonicNow();
    auto ran = host.runMainLoopUntil([ad] { [ad load]; }, [&] { return loaded() || failed(); }, kGuardSeconds,
                                     std::string(format.name) + " load");
    if (!ran) return ran;
    const std::string took = output::seconds(platform::Clock::current().monotonicNow() - started);
    if (loaded()) {
      output::step("loaded in " + took + "; ad.adInfo: " + ObjCDescription::of(ad.adInfo));
      return {};
    }
    output::step("the load failed after " + took);
    if (attempt == kLoadAttempts) return demoError(std::string(format.name) + " did not load, as it says above");
  }
}

template <class AdClass>
platform::Result<void> showAndClose(DemoHost& host, FormatStage& stage, const Format& format, AdClass* ad,
                                    UIViewController* rootController) {
  output::step(std::string("[ad showFrom:rootController]; the ad reports its impression") +
               (format.rewards ? ", then the reward" : ""));
  ObjCPaidEvents::explain();
  auto rewarded =
      format.rewards ? stage.log()->heardMore("onEarnedReward") : std::function<bool()>([] { return true; });
  return PresentedAdSteps::showTapAndClose(
      host, stage, format.name, [ad, rootController] { [ad showFrom:rootController]; }, rewarded,
      format.rewards ? "its impression and reward" : "its impression");
}

template <class AdClass>
platform::Result<void> runFormat(DemoHost& host, FormatStage& stage, const Format& format,
                                 UIViewController* rootController) {
  @autoreleasepool {
    output::step(std::string(format.name) + ": [[" + format.className + " alloc] initWithAdUnitId:@\"" + format.unitId +
                 "\"], ad.delegate = the host's delegate");
    DemoAdDelegate* delegate = [[[DemoAdDelegate alloc] initWithLog:stage.log()] autorelease];
    AdClass* ad = [[[AdClass alloc] initWithAdUnitId:[NSString stringWithUTF8String:format.unitId]] autorelease];
    ad.delegate = delegate;
    auto ran = load(host, stage, format, ad);
    if (ran) ran = showAndClose(host, stage, format, ad, rootController);
    // Before the delegate goes: it is not retained.
    ad.delegate = nil;
    return ran;
  }
}

}  // namespace

platform::Result<void> ObjCFullScreenAds::run(DemoHost& host, FormatStage& stage) {
  if (auto ran = runFormat<KivoObjCInterstitialAd>(host, stage, kInterstitial, screen_.rootController()); !ran) {
    return ran;
  }
  return runFormat<KivoObjCRewardedAd>(host, stage, kRewarded, screen_.rootController());
}

}  // namespace demo
