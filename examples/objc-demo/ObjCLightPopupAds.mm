#import "examples/objc-demo/ObjCLightPopupAds.h"

#include <functional>
#include <string>

#import "KivoObjCBridge/KivoObjCLightPopupAdLoader.h"
#include "Platform/Runtime/Clock.h"
#include "examples/demo/DemoError.h"
#include "examples/demo/DemoOutput.h"
#import "examples/objc-demo/DemoAdDelegate.h"
#import "examples/objc-demo/ObjCPaidEvents.h"

namespace demo {
namespace {

constexpr double kGuardSeconds = 10;

// `impression`: counted from before the load, as the popup's card may report it as soon as its ad is in it.
platform::Result<void> showAndClose(DemoHost& host, FormatStage& stage, KivoObjCLightPopupAd* popup,
                                    UIViewController* rootController, const std::function<bool()>& impression) {
  const auto& log = stage.log();
  output::step("popup.delegate = the host's delegate; [popup showFrom:rootController]; it reports its impression");
  auto shown = log->heardMore("onShown");
  auto failedToShow = log->heardMore("onFailedToShow");
  const double showCalled = platform::Clock::current().monotonicNow();
  auto ran = host.runMainLoopUntil([popup, rootController] { [popup showFrom:rootController]; },
                                   [&] { return (shown() && impression()) || failedToShow(); }, kGuardSeconds,
                                   "the light popup on screen");
  if (!ran) return ran;
  if (failedToShow()) return demoError("the light popup failed to show, as it says above");
  ObjCPaidEvents::explain();
  if (auto written = stage.writePicture(stage.window(), "light-popup"); !written) return written.error();

  output::step("The user taps the card (Window::tap), then leaves the popup to close itself");
  auto clicked = log->heardMore("onAdClicked");
  auto dismissed = log->heardMore("onDismiss");
  ran = host.runMainLoopUntil([&] { stage.tap(stage.window()); }, [&] { return clicked() && dismissed(); },
                              kGuardSeconds, "the light popup's click and its closing");
  if (!ran) return ran;
  output::step("The popup closed itself " + output::seconds(platform::Clock::current().monotonicNow() - showCalled) +
               " after -showFrom:");
  return {};
}

}  // namespace

platform::Result<void> ObjCLightPopupAds::run(DemoHost& host, FormatStage& stage) {
  @autoreleasepool {
    const auto& log = stage.log();
    output::step("[[KivoObjCLightPopupAdLoader alloc] initWithUnitId:@\"demo-light-popup\"], its delegate set, "
                 "[loader loadAd]");
    DemoAdDelegate* delegate = [[[DemoAdDelegate alloc] initWithLog:log] autorelease];
    KivoObjCLightPopupAdLoader* loader =
        [[[KivoObjCLightPopupAdLoader alloc] initWithUnitId:@"demo-light-popup"] autorelease];
    loader.delegate = delegate;
    log->restartClock();
    auto failed = log->heardMore("onAdLoadFail");
    auto impression = log->heardMore("onAdImpression");
    auto ran =
        host.runMainLoopUntil([loader] { [loader loadAd]; }, [&] { return delegate.lightPopupAd != nil || failed(); },
                              kGuardSeconds, "the light popup's load");
    KivoObjCLightPopupAd* popup = delegate.lightPopupAd;
    if (ran && popup == nil) ran = demoError("the light popup did not load, as it says above");
    if (ran) {
      popup.delegate = delegate;
      ran = showAndClose(host, stage, popup, screen_.rootController(), impression);
    }
    // Before the delegate goes: neither keeps it.
    popup.delegate = nil;
    loader.delegate = nil;
    return ran;
  }
}

}  // namespace demo
