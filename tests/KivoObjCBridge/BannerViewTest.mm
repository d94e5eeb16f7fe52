#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <string>

#include "Kivo/Formats/Banner/KivoAdBannerView.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewControllerInternal.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#include "Platform/AdServing/Scripting/ScriptedEvent.h"
#import "tests/KivoObjCBridge/AdViewFixture.h"
#import "tests/KivoObjCBridge/UIKit/UIKitTest.h"

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using platform::adserving::AdFormat;
using platform::adserving::ScriptedEventKind;
using platform::adserving::ScriptedLoad;

class BannerViewTest : public AdViewFixture {
 protected:
  // Autoreleased, heard by `delegate`.
  KivoObjCBannerView* makeView(NSString* unitId, KivoObjCBannerSize size, BOOL autoLoad) {
    KivoObjCBannerView* view = [[[KivoObjCBannerView alloc] initWithUnitId:unitId bannerSize:size
                                                                  autoLoad:autoLoad] autorelease];
    view.delegate = delegate;
    delegate->view = view;
    return view;
  }
  // The SDK's banner view inside `view`.
  static std::shared_ptr<kivo::CommonAdBannerView> innerOf(KivoObjCBannerView* view) {
    return view.subviews.count == 1 ? kivo::objc::cxxViewOf<kivo::CommonAdBannerView>([view.subviews objectAtIndex:0])
                                    : nullptr;
  }
};

TEST_F(BannerViewTest, ABannerViewFillsItsPlaceAndTellsItsDelegateOfEachEventAsItHappens) {
  script("ca-app-pub-1/banner", AdFormat::banner,
         {ScriptedLoad{.events = {{1s, ScriptedEventKind::impression}, {2s, ScriptedEventKind::click}}}});
  KivoObjCBannerView* view = makeView(@"banner-1", KivoObjCBannerSizeBanner, YES);
  ASSERT_TRUE(innerOf(view)) << "the inner view is a subview from the start";
  place(view, CGSize{390, 100});
  env.advanceBy(3s);
  [window layoutIfNeeded];
  EXPECT_CGRECT([view.subviews objectAtIndex:0].frame, 0, 0, 390, 100);
  EXPECT_THAT(heard.lines,
              ElementsAre("didLoad 0/banner-1/0", "didRecordImpression 0/banner-1/0", "didClick 0/banner-1/0"));
}

TEST_F(BannerViewTest, TheSizeAndAutoLoadReachTheInnerView) {
  const struct {
    const char* name;
    KivoObjCBannerSize size;
    BOOL autoLoad;
    CGSize expected;
  } cases[] = {
      {"MREC", KivoObjCBannerSizeMrec, YES, {300, 250}},
      {"banner", KivoObjCBannerSizeBanner, YES, {320, 50}},
      {"no such size: a banner", static_cast<KivoObjCBannerSize>(5), YES, {320, 50}},
      {"without autoLoad", KivoObjCBannerSizeBanner, NO, {320, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::adnetworks::NetworkCallLog::shared().clear();
    KivoObjCBannerView* view = makeView(@"banner-1", c.size, c.autoLoad);
    const auto intrinsic = innerOf(view)->intrinsicContentSize();
    EXPECT_EQ(intrinsic.width, c.expected.width);
    EXPECT_EQ(intrinsic.height, c.expected.height);
    env.runUntilIdle();
    EXPECT_EQ(loads("BannerView.load").size(), c.autoLoad ? 1u : 0u);
    [view loadAd];
    env.runUntilIdle();
    EXPECT_EQ(loads("BannerView.load").size(), c.autoLoad ? 2u : 1u);
  }
}

TEST_F(BannerViewTest, TheShortInitialiserLoadsByItself) {
  KivoObjCBannerView* view = [[[KivoObjCBannerView alloc] initWithUnitId:@"banner-1"
                                                              bannerSize:KivoObjCBannerSizeBanner] autorelease];
  env.runUntilIdle();
  EXPECT_EQ(loads("BannerView.load").size(), 1u);
  EXPECT_TRUE(innerOf(view));
}

// The inner view never gets smaller than its ad: the edges give way where they would.
TEST_F(BannerViewTest, AHostSizeBelowTheAdsBreaksNoConstraint) {
  KivoObjCBannerView* view = makeView(@"mrec-1", KivoObjCBannerSizeMrec, YES);
  ::testing::internal::CaptureStderr();
  place(view, CGSize{320, 50});
  env.runUntilIdle();
  [window layoutIfNeeded];
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), IsEmpty());
  EXPECT_CGRECT(view.frame, 0, 100, 320, 50);
  const CGRect inner = [view.subviews objectAtIndex:0].frame;
  EXPECT_EQ(inner.size.width, 320);
  EXPECT_EQ(inner.size.height, 250);
}

TEST_F(BannerViewTest, AFailedLoadIsToldInTheBannerDomainWithTheMessageOnly) {
  script("ca-app-pub-1/banner", AdFormat::banner, {ScriptedLoad::noFill()});
  makeView(@"banner-1", KivoObjCBannerSizeBanner, YES);
  env.runUntilIdle();
  ASSERT_EQ(heard.lines.size(), 1u);
  EXPECT_THAT(heard.lines[0], ::testing::MatchesRegex("didFail com.kivo.objcbridge.banner -1 'No fill: .*'"));
}

TEST_F(BannerViewTest, EventsAreToldWithinTheNativeCallbackAndOnlyWithAdInfo) {
  KivoObjCBannerView* view = makeView(@"banner-1", KivoObjCBannerSizeBanner, NO);
  auto& listener = innerOf(view)->listener();
  const kivo::KivoAdUnit unit{"banner-1", std::nullopt};
  listener.onAdLoadSuccess(unit, std::nullopt);
  listener.onAdClicked(std::nullopt);
  listener.onAdImpression(std::nullopt);
  EXPECT_THAT(heard.lines, IsEmpty());

  const auto info = kivo::KivoAdInfoInternal::make(kivo::KivoAdFormat::mrec, "banner-1", 12.5, "AppLovin");
  listener.onAdLoadSuccess(unit, info);
  EXPECT_THAT(heard.lines, ElementsAre("didLoad 0/banner-1/12.5"));
}

TEST_F(BannerViewTest, TheRootViewControllerReachesTheInnerView) {
  KivoObjCBannerView* view = makeView(@"banner-1", KivoObjCBannerSizeBanner, NO);
  UIViewController* controller = window.rootViewController;
  [view setRootViewController:controller];
  EXPECT_EQ(innerOf(view)->rootViewController(), kivo::objc::cxxViewControllerOf(controller));
}

TEST_F(BannerViewTest, AViewReleasedWithItsLoadInFlightHearsNothing) {
  script("ca-app-pub-1/banner", AdFormat::banner, {ScriptedLoad{.latency = 1s}});
  @autoreleasepool {
    KivoObjCBannerView* view = [[KivoObjCBannerView alloc] initWithUnitId:@"banner-1"
                                                               bannerSize:KivoObjCBannerSizeBanner];
    view.delegate = delegate;
    env.runUntilIdle();
    [view release];
  }
  env.advanceBy(2s);
  EXPECT_THAT(heard.lines, IsEmpty());
  EXPECT_EQ(loads("BannerView.load").size(), 1u);
}

}  // namespace
