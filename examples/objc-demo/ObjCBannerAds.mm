#import "examples/objc-demo/ObjCBannerAds.h"

#include <string>

#import "KivoObjCBridge/KivoObjCBannerView.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#import "KivoObjCBridge/UIKit/UIKit.h"
#include "examples/demo/DemoOutput.h"
#include "examples/demo/ViewAdSteps.h"
#import "examples/objc-demo/DemoAdDelegate.h"
#import "examples/objc-demo/ObjCPaidEvents.h"

namespace demo {
namespace {

constexpr const char* kName = "Banner";
constexpr CGFloat kBannerHeight = 50;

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
    auto ran = ViewAdSteps::placeAndShow(
        host, stage, kName,
        [&] {
          banner = [[[KivoObjCBannerView alloc] initWithUnitId:@"demo-banner"
                                                    bannerSize:KivoObjCBannerSizeBanner
                                                      autoLoad:YES] autorelease];
          banner.delegate = delegate;
          [banner setRootViewController:screen_.rootController()];
          place(banner, screen_.rootController().view);
        },
        false);
    if (ran) {
      ObjCPaidEvents::explain();
      const auto view = kivo::objc::cxxViewOf(banner);
      if (auto written = stage.writePicture(*view, "banner"); !written) ran = written.error();
      if (ran) ran = ViewAdSteps::tap(host, stage, *view, kName);
      if (ran) ran = ViewAdSteps::awaitRefresh(host, stage, kName);
    }
    if (banner != nil) {
      [banner removeFromSuperview];
      // Before the delegate goes: it is not retained.
      banner.delegate = nil;
      output::step(std::string(kName) + " removed from the root view: [banner removeFromSuperview]");
    }
    return ran;
  }
}

}  // namespace demo
