#import "examples/objc-demo/ObjCBannerAds.h"

#include <string>

#import "KivoObjCBridge/KivoObjCBannerView.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#import "KivoObjCBridge/UIKit/UIKit.h"
#include "examples/demo/DemoOutput.h"
#include "examples/demo/ViewAdSteps.h"
#import "examples/objc-demo/DemoAdDelegate.h"
#import "examples/objc-demo/ObjCViewAdSteps.h"

namespace demo {
namespace {

constexpr const char* kName = "Banner";
constexpr CGFloat kBannerHeight = 50;

// Across the bottom of the root view, placed by constraints as hosts do.
void place(KivoObjCBannerView* banner, UIView* root) {
  banner.translatesAutoresizingMaskIntoConstraints = NO;
  [root addSubview:banner];
  [NSLayoutConstraint activateConstraints:@[
    [banner.leadingAnchor constraintEqualToAnchor:root.leadingAnchor],
    [banner.trailingAnchor constraintEqualToAnchor:root.trailingAnchor],
    [banner.bottomAnchor constraintEqualToAnchor:root.bottomAnchor],
    [banner.heightAnchor constraintEqualToConstant:kBannerHeight],
  ]];
}

}  // namespace

platform::Result<void> ObjCBannerAds::run(DemoHost& host, FormatStage& stage) {
  @autoreleasepool {
    output::step(std::string(kName) +
                 ": [[KivoObjCBannerView alloc] initWithUnitId:@\"demo-banner\" bannerSize:KivoObjCBannerSizeBanner "
                 "autoLoad:YES],");
    output::step("its delegate and root view controller set, placed across the bottom of the root view");
    DemoAdDelegate* delegate = [[[DemoAdDelegate alloc] initWithLog:stage.log()] autorelease];
    KivoObjCBannerView* banner = nil;
    auto ran = ObjCViewAdSteps::placeShowAndDraw(
        host, stage, kName,
        [&] {
          banner = [[[KivoObjCBannerView alloc] initWithUnitId:@"demo-banner"
                                                    bannerSize:KivoObjCBannerSizeBanner
                                                      autoLoad:YES] autorelease];
          banner.delegate = delegate;
          [banner setRootViewController:screen_.rootController()];
          place(banner, screen_.rootController().view);
        },
        [&] { return banner; }, "banner");
    if (ran) ran = ViewAdSteps::tap(host, stage, *kivo::objc::cxxViewOf(banner), kName);
    if (ran) ran = ViewAdSteps::awaitRefresh(host, stage, kName);
    ObjCViewAdSteps::remove(banner, kName);
    return ran;
  }
}

}  // namespace demo
