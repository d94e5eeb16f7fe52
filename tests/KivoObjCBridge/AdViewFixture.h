#pragma once

#import <Foundation/Foundation.h>

#include <fstream>
#include <string>
#include <vector>

#import "KivoObjCBridge/KivoObjCBridge.h"
#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/AdServing/Scripting/AdFormat.h"
#include "Platform/AdServing/Scripting/AdServingScript.h"
#include "Platform/AdServing/Scripting/ScriptedLoad.h"
#include "tests/Kivo/Core/StartUpFixture.h"
#import "tests/KivoObjCBridge/DelegateLog.h"
#import "tests/KivoObjCBridge/ObjCTest.h"

// Hears every method of the view delegates: "event adInfo" or "event error", with " @otherView"
// when the first argument is not `view`.
@interface AdViewTestDelegate
    : NSObject <KivoObjCBannerViewDelegate, KivoObjCLineBannerViewDelegate, KivoObjCNativeViewDelegate> {
 @public
  DelegateLog* log;
  id view;
}
@end

// A host on a fresh process, the SDK started against the local backend with one unit of each view
// format, and a key window (ObjC) with a root controller whose view the test's views go in.
class AdViewFixture : public WithAutoreleasePool<kivo::testing::StartUpFixture> {
 protected:
  static constexpr const char* kAppInfo =
      R"({"feeRate":0.3,"adUnits":[)"
      R"({"kivoAdUnitId":"banner-1","mediationAdUnitId":"ca-app-pub-1/banner","name":"Banner","type":"banner"},)"
      R"({"kivoAdUnitId":"mrec-1","mediationAdUnitId":"ca-app-pub-1/mrec","name":"Mrec","type":"mrec"},)"
      R"({"kivoAdUnitId":"native-1","mediationAdUnitId":"ca-app-pub-1/native","name":"Native","type":"native"},)"
      R"({"kivoAdUnitId":"line-1","mediationAdUnitId":"ca-app-pub-1/line","name":"Line","type":"native"}]})";

  AdViewFixture() {
    std::ofstream(root.path() / "app-info.json", std::ios::binary) << kAppInfo;
    delegate = [AdViewTestDelegate new];
    delegate->log = &heard;
  }
  ~AdViewFixture() override {
    [window release];
    [delegate release];
  }

  void SetUp() override {
    WithAutoreleasePool::SetUp();
    installHostApp();
    ASSERT_EQ(startSdk(), kivo::KivoErrorPtr());
    platform::adnetworks::NetworkCallLog::shared().clear();
    window = [[UIWindow alloc] initWithFrame:CGRectMake(0, 0, 390, 844)];
    window.rootViewController = [[UIViewController new] autorelease];
    [window makeKeyAndVisible];
  }

  static void script(const std::string& mediationAdUnitId, platform::adserving::AdFormat format,
                     std::vector<platform::adserving::ScriptedLoad> loads) {
    platform::adserving::AdServingScript::shared().setLoads(mediationAdUnitId, format, std::move(loads));
  }
  // The loads that reached the ad-serving SDK with `call` ("BannerView.load"...).
  static std::vector<std::string> loads(const std::string& call) {
    std::vector<std::string> values;
    for (const auto& made : platform::adnetworks::NetworkCallLog::shared().callsTo("AdMob")) {
      if (made.call == call) values.push_back(made.value);
    }
    return values;
  }

  // Puts `view` on screen at the top of the root view, `size` large, and lays the window out: added
  // with no size and placed by constraints, as hosts do.
  void place(UIView* view, CGSize size) {
    UIView* host = window.rootViewController.view;
    [host addSubview:view];
    view.translatesAutoresizingMaskIntoConstraints = NO;
    [NSLayoutConstraint activateConstraints:@[
      [view.leadingAnchor constraintEqualToAnchor:host.leadingAnchor],
      [view.topAnchor constraintEqualToAnchor:host.topAnchor constant:100],
      [view.widthAnchor constraintEqualToConstant:size.width],
      [view.heightAnchor constraintEqualToConstant:size.height],
    ]];
    [window layoutIfNeeded];
  }

  DelegateLog heard;
  AdViewTestDelegate* delegate = nil;
  UIWindow* window = nil;
};
