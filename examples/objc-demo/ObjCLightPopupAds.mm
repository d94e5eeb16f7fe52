#import "examples/objc-demo/ObjCLightPopupAds.h"

#include <functional>
#include <string>

#import "KivoObjCBridge/KivoObjCLightPopupAdLoader.h"
#include "examples/demo/DemoError.h"
#include "examples/demo/DemoOutput.h"
#include "examples/demo/PresentedAdSteps.h"
#import "examples/objc-demo/DemoAdDelegate.h"
#import "examples/objc-demo/ObjCPaidEvents.h"

namespace demo {
namespace {

constexpr double kGuardSeconds = 10;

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
      output::step("popup.delegate = the host's delegate; [popup showFrom:rootController]; it reports its impression");
      ObjCPaidEvents::explain();
      popup.delegate = delegate;
      UIViewController* rootController = screen_.rootController();
      auto closedAfter = PresentedAdSteps::showTapAndAwaitClosing(
          host, stage, [popup, rootController] { [popup showFrom:rootController]; }, impression, [] { return true; });
      if (closedAfter) {
        output::step("The popup closed itself " + output::seconds(*closedAfter) + " after -showFrom:");
      } else {
        ran = closedAfter.error();
      }
    }
    // Before the delegate goes: neither keeps it.
    popup.delegate = nil;
    loader.delegate = nil;
    return ran;
  }
}

}  // namespace demo
