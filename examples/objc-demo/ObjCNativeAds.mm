#import "examples/objc-demo/ObjCNativeAds.h"

#include <string>

#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#include "examples/demo/DemoOutput.h"
#include "examples/demo/ViewAdSteps.h"
#import "examples/objc-demo/DemoAdDelegate.h"
#import "examples/objc-demo/DemoNativeCard.h"
#import "examples/objc-demo/ObjCViewAdSteps.h"

namespace demo {
namespace {

constexpr const char* kName = "Native view";
constexpr CGFloat kMargin = 15;
constexpr CGFloat kTop = 60;
constexpr CGFloat kHeight = 330;

void place(DemoNativeCard* card, UIView* root) {
  card.translatesAutoresizingMaskIntoConstraints = NO;
  [root addSubview:card];
  [NSLayoutConstraint activateConstraints:@[
    [card.leadingAnchor constraintEqualToAnchor:root.leadingAnchor constant:kMargin],
    [card.trailingAnchor constraintEqualToAnchor:root.trailingAnchor constant:-kMargin],
    [card.topAnchor constraintEqualToAnchor:root.topAnchor constant:kTop],
    [card.heightAnchor constraintEqualToConstant:kHeight],
  ]];
}

}  // namespace

platform::Result<void> ObjCNativeAds::run(DemoHost& host, FormatStage& stage) {
  @autoreleasepool {
    output::step(std::string(kName) +
                 ": [[DemoNativeCard alloc] initWithUnitId:@\"demo-native\" autoLoad:YES], a KivoObjCNativeView, then");
    output::step("[card setupCustomLayout], which lays out the host's icon, title, advertiser, body, media and");
    output::step("call-to-action views and binds them; its delegate set, placed in the root view");
    DemoAdDelegate* delegate = [[[DemoAdDelegate alloc] initWithLog:stage.log()] autorelease];
    DemoNativeCard* card = nil;
    auto ran = ObjCViewAdSteps::placeShowAndDraw(
        host, stage, kName,
        [&] {
          card = [[[DemoNativeCard alloc] initWithUnitId:@"demo-native" autoLoad:YES] autorelease];
          // Initialisation runs only the base's own layout: the host sends its subclass's.
          [card setupCustomLayout];
          card.delegate = delegate;
          place(card, screen_.rootController().view);
        },
        [&] { return card; }, "native");
    if (ran) ran = ViewAdSteps::tap(host, stage, *kivo::objc::cxxViewOf(card.callToAction), kName);
    ObjCViewAdSteps::remove(card, kName);
    return ran;
  }
}

}  // namespace demo
