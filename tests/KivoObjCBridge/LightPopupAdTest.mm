#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Kivo/Formats/LightPopup/KivoLightPopupAd.h"
#import "KivoObjCBridge/Internal/LightPopupAdInternal.h"
#import "KivoObjCBridge/KivoObjCBridge.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewControllerInternal.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#include "Platform/AdServing/Scripting/ScriptedLoad.h"
#include "Platform/UI/Views/Window.h"
#include "tests/Kivo/Formats/LightPopup/OtherCodeDismissals.h"
#import "tests/KivoObjCBridge/AdViewFixture.h"
#import "tests/KivoObjCBridge/DeallocProbe.h"

// Hears the loader's and the popups' delegate methods. With `showOnLoad`, it makes itself the
// delegate of each ad it gets and shows it from `controller`, without keeping the ad.
@interface LightPopupAdTestDelegate : NSObject <KivoObjCLightPopupAdLoaderDelegate, KivoObjCLightPopupAdDelegate> {
 @public
  DelegateLog* log;
  NSMutableArray* ads;  // every ad handed over, unless showOnLoad
  BOOL showOnLoad;
  UIViewController* controller;
  std::weak_ptr<kivo::KivoLightPopupAd>* shown;  // the native ad of the last ad shown on load
  std::unique_ptr<DeallocProbe>* shownWrapper;   // and its wrapper
}
@end

@implementation LightPopupAdTestDelegate
- (void)lightPopupAdLoaderDidLoad:(KivoObjCLightPopupAdLoader*)loader
                               ad:(KivoObjCLightPopupAd*)ad
                           adInfo:(KivoObjCAdInfo*)info {
  log->add("didLoad " + DelegateLog::adInfo(info) + (ad.delegate == nil ? "" : " with a delegate"));
  if (showOnLoad) {
    *shown = [ad kivo_internalAd];
    *shownWrapper = std::make_unique<DeallocProbe>(ad);
    ad.delegate = self;
    [ad showFrom:controller];
  } else {
    [ads addObject:ad];
  }
}
- (void)lightPopupAdLoader:(KivoObjCLightPopupAdLoader*)loader didFailWithError:(NSError*)error {
  log->add("didFail " + DelegateLog::error(error));
}
- (void)lightPopupAdLoaderDidClick:(KivoObjCLightPopupAdLoader*)loader adInfo:(KivoObjCAdInfo*)info {
  log->add("didClick " + DelegateLog::adInfo(info));
}
- (void)lightPopupAdLoaderDidRecordImpression:(KivoObjCLightPopupAdLoader*)loader adInfo:(KivoObjCAdInfo*)info {
  log->add("didRecordImpression " + DelegateLog::adInfo(info));
}
- (void)lightPopupAdDidShow:(KivoObjCLightPopupAd*)ad adInfo:(KivoObjCAdInfo*)info {
  log->add("didShow " + DelegateLog::adInfo(info));
}
- (void)lightPopupAdDidDismiss:(KivoObjCLightPopupAd*)ad adInfo:(KivoObjCAdInfo*)info {
  log->add("didDismiss " + DelegateLog::adInfo(info));
}
- (void)lightPopupAd:(KivoObjCLightPopupAd*)ad didFailToShow:(NSError*)error adInfo:(KivoObjCAdInfo*)info {
  log->add("didFailToShow " + DelegateLog::error(error) + " " + DelegateLog::adInfo(info));
}
@end

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using platform::adserving::AdFormat;
using platform::adserving::ScriptedLoad;

class LightPopupAdTest : public AdViewFixture {
 protected:
  void SetUp() override {
    AdViewFixture::SetUp();
    popupDelegate = [[LightPopupAdTestDelegate new] autorelease];
    popupDelegate->log = &heard;
    popupDelegate->ads = [NSMutableArray array];
    popupDelegate->controller = window.rootViewController;
    loader = [[[KivoObjCLightPopupAdLoader alloc] initWithUnitId:@"native-1"] autorelease];
    loader.delegate = popupDelegate;
  }

  // The popups the test loads next are shown on load, from the root controller, and not kept.
  void showOnLoad() {
    popupDelegate->showOnLoad = YES;
    popupDelegate->shown = &shown;
    popupDelegate->shownWrapper = &shownWrapper;
  }
  // The ad and its wrapper are gone.
  bool freed() const { return shown.expired() && shownWrapper && shownWrapper->freed(); }

  LightPopupAdTestDelegate* popupDelegate = nil;
  KivoObjCLightPopupAdLoader* loader = nil;
  std::weak_ptr<kivo::KivoLightPopupAd> shown;
  std::unique_ptr<DeallocProbe> shownWrapper;
};

TEST_F(LightPopupAdTest, EachSuccessfulLoadHandsANewAdWithoutADelegate) {
  [loader loadAd];
  env.runUntilIdle();
  [loader loadAd];
  env.runUntilIdle();
  EXPECT_THAT(heard.lines, ElementsAre("didLoad 3/native-1/0", "didLoad 3/native-1/0"));
  ASSERT_EQ(popupDelegate->ads.count, 2u);
  EXPECT_NE([popupDelegate->ads objectAtIndex:0], [popupDelegate->ads objectAtIndex:1]);
}

TEST_F(LightPopupAdTest, AFailedLoadIsToldInTheLoaderDomain) {
  script("ca-app-pub-1/native", AdFormat::native, {ScriptedLoad::noFill()});
  [loader loadAd];
  env.runUntilIdle();
  ASSERT_EQ(heard.lines.size(), 1u);
  EXPECT_THAT(heard.lines[0],
              ::testing::MatchesRegex("didFail com.kivo.objcbridge.lightpopup.loader -1 'No fill: .*'"));
}

// The host shows the popup from the load callback and keeps nothing: the ad keeps itself while the
// popup is on screen, then goes.
TEST_F(LightPopupAdTest, AnAdTheHostDidNotKeepStillTellsItsDelegateItWasShownAndDismissed) {
  showOnLoad();
  @autoreleasepool {
    [loader loadAd];
    env.runUntilIdle();
  }
  EXPECT_FALSE(shown.expired()) << "kept while on screen";
  EXPECT_FALSE(shownWrapper->freed());
  env.advanceBy(7s);
  EXPECT_THAT(heard.lines, ElementsAre("didLoad 3/native-1/0", "didShow 3/native-1/-", "didDismiss 3/native-1/-"));
  env.runUntilIdle();
  EXPECT_TRUE(freed()) << "the ad and its wrapper are freed once dismissed";
}

// Other code (here the host's controller) dismisses the popup: its showing ends all the same.
TEST_F(LightPopupAdTest, AnAdDismissedByOtherCodeTellsItsDelegateOnceAndIsFreed) {
  kivo::objc::cxxViewOf<platform::ui::Window>(window)->setTransitionDuration(0.3);
  const auto host = kivo::objc::cxxViewControllerOf(window.rootViewController);
  showOnLoad();
  for (const auto& c : kivo::testing::kOtherCodeDismissals) {
    SCOPED_TRACE(c.name);
    @autoreleasepool {
      [loader loadAd];
      env.runUntilIdle();
    }
    heard.lines.clear();
    env.advanceBy(c.after);
    host->dismiss(c.animated);
    env.advanceBy(300ms);
    env.runUntilIdle();
    EXPECT_EQ(host->presentedViewController(), nullptr);
    env.advanceBy(10s);
    const std::string dismissed = "didDismiss 3/native-1/-";
    const auto expected = c.shownFirst ? std::vector<std::string>{"didShow 3/native-1/-", dismissed}
                                       : std::vector<std::string>{dismissed};
    EXPECT_EQ(heard.lines, expected);
    EXPECT_TRUE(freed());
  }
}

TEST_F(LightPopupAdTest, AnAdThatCannotBeShownTellsItsDelegateAndIsFreed) {
  popupDelegate->controller = [[UIViewController new] autorelease];  // in no window
  showOnLoad();
  @autoreleasepool {
    [loader loadAd];
    env.runUntilIdle();
  }
  ASSERT_EQ(heard.lines.size(), 2u);
  EXPECT_THAT(heard.lines[1], ::testing::StartsWith("didFailToShow com.kivo.objcbridge.lightpopup -1 '"));
  env.runUntilIdle();
  EXPECT_TRUE(freed());
}

TEST_F(LightPopupAdTest, ShowingAPopupAlreadyOnScreenTellsTheFailure) {
  [loader loadAd];
  env.runUntilIdle();
  ASSERT_EQ(popupDelegate->ads.count, 1u);
  KivoObjCLightPopupAd* ad = [popupDelegate->ads objectAtIndex:0];
  ad.delegate = popupDelegate;
  heard.lines.clear();
  [ad showFrom:window.rootViewController];
  env.runUntilIdle();
  [ad showFrom:window.rootViewController];
  env.runUntilIdle();
  ASSERT_EQ(heard.lines.size(), 2u);
  EXPECT_EQ(heard.lines[0], "didShow 3/native-1/-");
  EXPECT_THAT(heard.lines[1], ::testing::StartsWith("didFailToShow com.kivo.objcbridge.lightpopup -1 '"));
  env.advanceBy(7s);
  EXPECT_EQ(heard.lines.back(), "didDismiss 3/native-1/-");
}

// The host's hold lasts across showings; one it gives up while the popup is on screen ends with
// that showing.
TEST_F(LightPopupAdTest, AnAdTheHostKeepsLivesUntilItLetsGoAndItsLastShowingEnds) {
  [loader loadAd];
  env.runUntilIdle();
  ASSERT_EQ(popupDelegate->ads.count, 1u);
  KivoObjCLightPopupAd* ad = [popupDelegate->ads objectAtIndex:0];
  const DeallocProbe probe(ad);
  ad.delegate = popupDelegate;
  heard.lines.clear();
  [ad showFrom:window.rootViewController];
  env.advanceBy(7s);
  env.runUntilIdle();
  EXPECT_FALSE(probe.freed());

  [ad showFrom:window.rootViewController];
  env.runUntilIdle();
  [popupDelegate->ads removeAllObjects];
  EXPECT_FALSE(probe.freed()) << "on screen";
  env.advanceBy(7s);
  env.runUntilIdle();
  EXPECT_TRUE(probe.freed());
  EXPECT_THAT(heard.lines, ElementsAre("didShow 3/native-1/-", "didDismiss 3/native-1/-", "didShow 3/native-1/-",
                                       "didDismiss 3/native-1/-"));
}

TEST_F(LightPopupAdTest, AConfigurationRestylesThePopupWithACopy) {
  [loader loadAd];
  env.runUntilIdle();
  ASSERT_EQ(popupDelegate->ads.count, 1u);
  KivoObjCLightPopupAd* ad = [popupDelegate->ads objectAtIndex:0];
  KivoObjCLightPopupConfiguration* configuration = [[KivoObjCLightPopupConfiguration new] autorelease];
  configuration.ctaButtonBackgroundColor = UIColor.whiteColor;
  [ad setConfiguration:configuration];
  configuration.ctaButtonBackgroundColor = UIColor.labelColor;
  EXPECT_EQ([ad kivo_internalAd]->configuration() -> ctaButtonBackgroundColor, platform::ui::Color::white());
}

TEST_F(LightPopupAdTest, AReleasedLoaderHearsNothingOfItsLoad) {
  script("ca-app-pub-1/native", AdFormat::native, {ScriptedLoad{.latency = 1s}});
  [loader loadAd];
  env.runUntilIdle();
  loader = nil;  // the test's pool releases it at the end; drop it now instead
  std::unique_ptr<DeallocProbe> probe;
  @autoreleasepool {
    KivoObjCLightPopupAdLoader* short_lived = [[KivoObjCLightPopupAdLoader alloc] initWithUnitId:@"native-1"];
    probe = std::make_unique<DeallocProbe>(short_lived);
    short_lived.delegate = popupDelegate;
    [short_lived loadAd];
    env.runUntilIdle();
    [short_lived release];
  }
  EXPECT_TRUE(probe->freed()) << "freed with its load in flight";
  env.advanceBy(2s);
  EXPECT_THAT(heard.lines, ElementsAre("didLoad 3/native-1/0")) << "only the loader that lives";
}

}  // namespace
