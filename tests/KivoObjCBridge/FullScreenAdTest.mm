#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#import "KivoObjCBridge/Internal/FullScreenAdInternal.h"
#import "KivoObjCBridge/KivoObjCBridge.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewControllerInternal.h"
#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/AdServing/Scripting/ScriptedEvent.h"
#include "Platform/AdServing/Scripting/ScriptedLoad.h"
#include "Platform/Runtime/MainRunLoop.h"
#import "tests/Kivo/Formats/FullScreen/FullScreenAdTraits.h"
#import "tests/Kivo/Formats/FullScreen/FullScreenFixture.h"
#import "tests/KivoObjCBridge/DeallocProbe.h"
#import "tests/KivoObjCBridge/DelegateLog.h"
#import "tests/KivoObjCBridge/ObjCTest.h"

// Hears every method of the three full-screen protocols: "event adInfo [error|reward]", with
// " @otherAd" when the first argument is not `ad`.
@interface FullScreenAdTestDelegate
    : NSObject <KivoObjCInterstitialAdDelegate, KivoObjCRewardedAdDelegate, KivoObjCAppOpenAdDelegate> {
 @public
  DelegateLog* log;
  id ad;
}
@end

@implementation FullScreenAdTestDelegate
- (void)hear:(const char*)event from:(id)sender info:(KivoObjCAdInfo*)info extra:(const std::string&)extra {
  log->add(std::string(event) + " " + DelegateLog::adInfo(info) + extra + (sender == ad ? "" : " @otherAd"));
}
- (void)hear:(const char*)event from:(id)sender error:(NSError*)error {
  log->add(std::string(event) + " " + DelegateLog::error(error) + (sender == ad ? "" : " @otherAd"));
}
- (void)hear:(const char*)event from:(id)sender info:(KivoObjCAdInfo*)info error:(NSError*)error {
  [self hear:event from:sender info:info extra:" " + DelegateLog::error(error)];
}
- (void)hear:(const char*)event from:(id)sender info:(KivoObjCAdInfo*)info item:(KivoObjCRewardedItem*)item {
  [self hear:event from:sender info:info extra:" " + std::to_string(item.amount) + " " + [item.rewardType UTF8String]];
}

- (void)interstitialAdDidLoad:(KivoObjCInterstitialAd*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didLoad" from:sender info:info extra:""];
}
- (void)interstitialAdDidFailToLoad:(KivoObjCInterstitialAd*)sender error:(NSError*)error {
  [self hear:"didFailToLoad" from:sender error:error];
}
- (void)interstitialAdDidShow:(KivoObjCInterstitialAd*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didShow" from:sender info:info extra:""];
}
- (void)interstitialAdDidFailToShow:(KivoObjCInterstitialAd*)sender adInfo:(KivoObjCAdInfo*)info error:(NSError*)error {
  [self hear:"didFailToShow" from:sender info:info error:error];
}
- (void)interstitialAdDidClick:(KivoObjCInterstitialAd*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didClick" from:sender info:info extra:""];
}
- (void)interstitialAdDidRecordImpression:(KivoObjCInterstitialAd*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didRecordImpression" from:sender info:info extra:""];
}
- (void)interstitialAdDidDismiss:(KivoObjCInterstitialAd*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didDismiss" from:sender info:info extra:""];
}

- (void)rewardedAdDidLoad:(KivoObjCRewardedAd*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didLoad" from:sender info:info extra:""];
}
- (void)rewardedAdDidFailToLoad:(KivoObjCRewardedAd*)sender error:(NSError*)error {
  [self hear:"didFailToLoad" from:sender error:error];
}
- (void)rewardedAdDidShow:(KivoObjCRewardedAd*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didShow" from:sender info:info extra:""];
}
- (void)rewardedAdDidFailToShow:(KivoObjCRewardedAd*)sender adInfo:(KivoObjCAdInfo*)info error:(NSError*)error {
  [self hear:"didFailToShow" from:sender info:info error:error];
}
- (void)rewardedAdDidEarnReward:(KivoObjCRewardedAd*)sender
                         adInfo:(KivoObjCAdInfo*)info
                   rewardedItem:(KivoObjCRewardedItem*)item {
  [self hear:"didEarnReward" from:sender info:info item:item];
}
- (void)rewardedAdDidClick:(KivoObjCRewardedAd*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didClick" from:sender info:info extra:""];
}
- (void)rewardedAdDidRecordImpression:(KivoObjCRewardedAd*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didRecordImpression" from:sender info:info extra:""];
}
- (void)rewardedAdDidDismiss:(KivoObjCRewardedAd*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didDismiss" from:sender info:info extra:""];
}

- (void)appOpenAdDidLoad:(KivoObjCAppOpenAd*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didLoad" from:sender info:info extra:""];
}
- (void)appOpenAdDidFailToLoad:(KivoObjCAppOpenAd*)sender error:(NSError*)error {
  [self hear:"didFailToLoad" from:sender error:error];
}
- (void)appOpenAdDidShow:(KivoObjCAppOpenAd*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didShow" from:sender info:info extra:""];
}
- (void)appOpenAdDidFailToShow:(KivoObjCAppOpenAd*)sender adInfo:(KivoObjCAdInfo*)info error:(NSError*)error {
  [self hear:"didFailToShow" from:sender info:info error:error];
}
- (void)appOpenAdDidClick:(KivoObjCAppOpenAd*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didClick" from:sender info:info extra:""];
}
- (void)appOpenAdDidRecordImpression:(KivoObjCAppOpenAd*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didRecordImpression" from:sender info:info extra:""];
}
- (void)appOpenAdDidDismiss:(KivoObjCAppOpenAd*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didDismiss" from:sender info:info extra:""];
}
@end

// Implements one method only.
@interface FullScreenAdTestLoadOnlyDelegate : NSObject <KivoObjCInterstitialAdDelegate> {
 @public
  int loads;
}
@end

@implementation FullScreenAdTestLoadOnlyDelegate
- (void)interstitialAdDidLoad:(KivoObjCInterstitialAd*)sender adInfo:(KivoObjCAdInfo*)info {
  ++loads;
}
@end

// Says when it is freed.
@interface FullScreenAdTestFreedInterstitial : KivoObjCInterstitialAd {
 @public
  bool* freed;
}
@end

@implementation FullScreenAdTestFreedInterstitial
- (void)dealloc {
  *freed = true;
  [super dealloc];
}
@end

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using platform::adserving::ScriptedEventKind;
using platform::adserving::ScriptedLoad;

// One wrapper class with the native format it wraps (kivo::testing's traits).
struct InterstitialCase {
  using Wrapper = KivoObjCInterstitialAd;
  static Wrapper* make(NSString* unitId) {
    return [[[KivoObjCInterstitialAd alloc] initWithAdUnitId:unitId] autorelease];
  }
  using Format = kivo::testing::InterstitialFormat;
  static constexpr long kObjCFormat = 1;
  static void show(Wrapper* ad) { [ad showFrom:nil]; }
};
struct RewardedCase {
  using Wrapper = KivoObjCRewardedAd;
  static Wrapper* make(NSString* unitId) { return [[[KivoObjCRewardedAd alloc] initWithAdUnitId:unitId] autorelease]; }
  using Format = kivo::testing::RewardedFormat;
  static constexpr long kObjCFormat = 2;
  static void show(Wrapper* ad) { [ad showFrom:nil]; }
};
struct AppOpenCase {
  using Wrapper = KivoObjCAppOpenAd;
  static Wrapper* make(NSString* unitId) { return [[[KivoObjCAppOpenAd alloc] initWithAdUnitId:unitId] autorelease]; }
  using Format = kivo::testing::AppOpenFormat;
  static constexpr long kObjCFormat = 4;
  static void show(Wrapper* ad) { [ad show]; }
};

// The SDK started against the local backend, with a key window to show in.
class FullScreenAdBridgeTest : public WithAutoreleasePool<kivo::testing::FullScreenFixture> {
 protected:
  FullScreenAdBridgeTest() {
    delegate = [FullScreenAdTestDelegate new];
    delegate->log = &heard;
  }
  ~FullScreenAdBridgeTest() override { [delegate release]; }

  void SetUp() override {
    WithAutoreleasePool::SetUp();
    installHostApp();
    ASSERT_EQ(startSdk(), kivo::KivoErrorPtr());
    platform::adnetworks::NetworkCallLog::shared().clear();
  }

  // A wrapper of the case's unit, heard by `delegate`; autoreleased.
  template <class Case>
  typename Case::Wrapper* makeAd(const std::vector<ScriptedLoad>& loads) {
    script(Case::Format::kMediationAdUnitId, Case::Format::kServedAs, loads);
    auto* ad = Case::make(@(Case::Format::kUnitId));
    ad.delegate = delegate;
    delegate->ad = ad;
    return ad;
  }

  // "format/unit/0": the ad info of a load that took no time.
  template <class Case>
  static std::string adInfo() {
    return std::to_string(Case::kObjCFormat) + "/" + Case::Format::kUnitId + "/0";
  }

  DelegateLog heard;
  FullScreenAdTestDelegate* delegate = nil;
};

template <class Case>
class FullScreenAdTypedTest : public FullScreenAdBridgeTest {};

using Cases = ::testing::Types<InterstitialCase, RewardedCase, AppOpenCase>;
TYPED_TEST_SUITE(FullScreenAdTypedTest, Cases);

TYPED_TEST(FullScreenAdTypedTest, ALoadedAdIsShownAndEveryEventReachesTheDelegateOnTheMainThread) {
  auto* ad = this->template makeAd<TypeParam>({ScriptedLoad{.events = {{1s, ScriptedEventKind::impression},
                                                                       {2s, ScriptedEventKind::click},
                                                                       {3s, ScriptedEventKind::reward},
                                                                       {4s, ScriptedEventKind::dismiss}}}});
  EXPECT_FALSE(ad.isReady);
  EXPECT_EQ(ad.adInfo, nil);

  [ad load];
  this->env.runUntilIdle();
  const std::string info = this->template adInfo<TypeParam>();
  EXPECT_THAT(this->heard.lines, ElementsAre("didLoad " + info));
  EXPECT_TRUE(ad.isReady);
  EXPECT_EQ(DelegateLog::adInfo(ad.adInfo), info);

  this->heard.lines.clear();
  TypeParam::show(ad);
  this->env.advanceBy(5s);
  std::vector<std::string> expected = {"didShow " + info, "didRecordImpression " + info, "didClick " + info};
  if (TypeParam::kObjCFormat == 2) expected.push_back("didEarnReward " + info + " 10 coins");
  expected.push_back("didDismiss " + info);
  EXPECT_THAT(this->heard.lines, ElementsAreArray(expected));
}

TYPED_TEST(FullScreenAdTypedTest, ALoadFailureCarriesTheCodeAndMessageWithTheUnitAndFormat) {
  auto* ad = this->template makeAd<TypeParam>({ScriptedLoad::noFill()});
  [ad load];
  this->env.runUntilIdle();
  EXPECT_THAT(this->heard.lines,
              ElementsAre(::testing::MatchesRegex("didFailToLoad com.kivo.objcbridge 204 'No fill: .*' adFormat=" +
                                                  std::to_string(TypeParam::kObjCFormat) +
                                                  " adUnitId=" + TypeParam::Format::kUnitId)));
  EXPECT_FALSE(ad.isReady);
  EXPECT_EQ(ad.adInfo, nil);
}

TYPED_TEST(FullScreenAdTypedTest, ShowingBeforeAnyLoadFailsAtOnceAsNotReady) {
  auto* ad = this->template makeAd<TypeParam>({ScriptedLoad{}});
  TypeParam::show(ad);
  EXPECT_THAT(this->heard.lines, ElementsAre("didFailToShow nil com.kivo.objcbridge -24 'Ad is not ready to show'"));
  EXPECT_TRUE(this->adMobCalls().empty());
}

TYPED_TEST(FullScreenAdTypedTest, AnAdThatCannotBeShownTellsTheDelegateWhy) {
  auto* ad = this->template makeAd<TypeParam>({ScriptedLoad{.presentErrorCode = 11}});
  [ad load];
  this->env.runUntilIdle();
  this->heard.lines.clear();
  TypeParam::show(ad);
  this->env.runUntilIdle();
  ASSERT_EQ(this->heard.lines.size(), 1u);
  EXPECT_THAT(this->heard.lines[0], ::testing::MatchesRegex("didFailToShow " + this->template adInfo<TypeParam>() +
                                                            " com.kivo.objcbridge -1 'Internal error: .*' adFormat=" +
                                                            std::to_string(TypeParam::kObjCFormat) +
                                                            " adUnitId=" + TypeParam::Format::kUnitId));
}

TYPED_TEST(FullScreenAdTypedTest, AWrapperTheHostLetsGoOfIsFreedMidLoadAndAfterItsShowing) {
  std::unique_ptr<DeallocProbe> midLoad;
  @autoreleasepool {
    auto* ad = this->template makeAd<TypeParam>({ScriptedLoad{.latency = 1s}});
    midLoad = std::make_unique<DeallocProbe>(ad);
    [ad load];
    this->env.runUntilIdle();
  }
  EXPECT_TRUE(midLoad->freed());
  this->env.advanceBy(2s);
  EXPECT_TRUE(this->heard.lines.empty());

  std::unique_ptr<DeallocProbe> shown;
  @autoreleasepool {
    auto* ad = this->template makeAd<TypeParam>({ScriptedLoad{.events = {{1s, ScriptedEventKind::dismiss}}}});
    shown = std::make_unique<DeallocProbe>(ad);
    [ad load];
    this->env.runUntilIdle();
    TypeParam::show(ad);
    this->env.advanceBy(2s);
  }
  this->env.runUntilIdle();
  EXPECT_TRUE(shown->freed());
  EXPECT_EQ(this->heard.lines.back(), "didDismiss " + this->template adInfo<TypeParam>());
}

TEST_F(FullScreenAdBridgeTest, AReleasedWrapperHearsNothingOfALoadInFlight) {
  script(InterstitialCase::Format::kMediationAdUnitId, InterstitialCase::Format::kServedAs,
         {ScriptedLoad{.latency = 1s}});
  bool freed = false;
  @autoreleasepool {
    FullScreenAdTestFreedInterstitial* ad = [[FullScreenAdTestFreedInterstitial alloc] initWithAdUnitId:@"inter-1"];
    ad->freed = &freed;
    ad.delegate = delegate;
    [ad load];
    env.runUntilIdle();
    [ad release];
  }
  EXPECT_TRUE(freed);
  env.advanceBy(2s);
  EXPECT_TRUE(heard.lines.empty());
  EXPECT_THAT(adMobCalls(), ::testing::Contains(::testing::StartsWith("InterstitialAd.load")));
}

TEST_F(FullScreenAdBridgeTest, EachDeliveryGoesToTheDelegateSetWhenItRuns) {
  auto* ad = makeAd<InterstitialCase>({ScriptedLoad{}});
  auto& listener = [ad kivo_loader].listener();
  const auto error = kivo::KivoError::make(kivo::KivoError::Code::noFill, "No fill");

  listener.onAdLoadFail(error);
  EXPECT_TRUE(heard.lines.empty()) << "delivered before the main queue's next turn";
  FullScreenAdTestDelegate* replacement = [[FullScreenAdTestDelegate new] autorelease];
  DelegateLog replacementHeard;
  replacement->log = &replacementHeard;
  replacement->ad = ad;
  ad.delegate = replacement;
  env.runUntilIdle();
  EXPECT_TRUE(heard.lines.empty());
  EXPECT_EQ(replacementHeard.lines.size(), 1u);

  listener.onAdLoadFail(error);
  ad.delegate = nil;
  env.runUntilIdle();
  EXPECT_EQ(replacementHeard.lines.size(), 1u);
}

TEST_F(FullScreenAdBridgeTest, APostedDeliveryKeepsItsWrapperUntilItHasRun) {
  bool freed = false;
  FullScreenAdTestFreedInterstitial* ad = [[FullScreenAdTestFreedInterstitial alloc] initWithAdUnitId:@"inter-1"];
  ad->freed = &freed;
  ad.delegate = delegate;
  delegate->ad = ad;
  @autoreleasepool {
    [ad kivo_loader].listener().onAdLoadFail(kivo::KivoError::make(kivo::KivoError::Code::noFill, "No fill"));
  }
  [ad release];
  EXPECT_FALSE(freed);
  env.runUntilIdle();
  EXPECT_TRUE(freed);
  EXPECT_THAT(heard.lines, ElementsAre("didFailToLoad com.kivo.objcbridge 204 'No fill' adFormat=1 adUnitId=inter-1"));
}

TEST_F(FullScreenAdBridgeTest, ADelegateThatImplementsOneMethodHearsOnlyThat) {
  script(InterstitialCase::Format::kMediationAdUnitId, InterstitialCase::Format::kServedAs,
         {ScriptedLoad{.events = {{1s, ScriptedEventKind::impression}, {2s, ScriptedEventKind::dismiss}}},
          ScriptedLoad::noFill()});
  auto* ad = [[[KivoObjCInterstitialAd alloc] initWithAdUnitId:@"inter-1"] autorelease];
  FullScreenAdTestLoadOnlyDelegate* loadOnly = [[FullScreenAdTestLoadOnlyDelegate new] autorelease];
  ad.delegate = loadOnly;
  [ad load];
  env.runUntilIdle();
  [ad showFrom:nil];
  env.advanceBy(3s);
  [ad load];
  env.runUntilIdle();
  [ad showFrom:nil];
  env.runUntilIdle();
  EXPECT_EQ(loadOnly->loads, 1);
}

TEST_F(FullScreenAdBridgeTest, ARewardWithoutAnItemIsNotDelivered) {
  auto* ad = makeAd<RewardedCase>({ScriptedLoad{}});
  [ad load];
  env.runUntilIdle();
  heard.lines.clear();
  auto& rewards = [ad kivo_loadedAd]->rewardedAdListener() -> onEarnedReward();
  rewards([ad kivo_loadedAd]->adInfo(), std::nullopt);
  rewards(std::nullopt, kivo::KivoRewardedItem{3, "gems"});
  env.runUntilIdle();
  EXPECT_THAT(heard.lines, ElementsAre("didEarnReward nil 3 gems"));
}

TEST_F(FullScreenAdBridgeTest, AnInterstitialIsShownOverTheControllerItIsGiven) {
  UIWindow* window = [[[UIWindow alloc] initWithFrame:CGRectMake(0, 0, 390, 844)] autorelease];
  UIViewController* controller = [[UIViewController new] autorelease];
  window.rootViewController = controller;
  [window makeKeyAndVisible];
  auto* ad = makeAd<InterstitialCase>({ScriptedLoad{}});
  [ad load];
  env.runUntilIdle();
  [ad showFrom:controller];
  env.runUntilIdle();
  EXPECT_TRUE(kivo::objc::cxxViewControllerOf(controller)->presentedViewController());
  EXPECT_FALSE(rootController->presentedViewController());
}

}  // namespace
