#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <string>

#include "Kivo/Formats/Native/KivoAdNativeView.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#include "Platform/AdServing/Scripting/ScriptedEvent.h"
#include "Platform/UI/Views/Window.h"
#import "tests/KivoObjCBridge/AdViewFixture.h"
#import "tests/KivoObjCBridge/UIKit/UIKitTest.h"

// A host's card: a title and a call-to-action button, laid out and bound in -setupCustomLayout,
// which the host sends itself.
@interface NativeViewTestCard : KivoObjCNativeView {
 @public
  int layouts;
  UILabel* title;
  UIButton* callToAction;
}
@end

@implementation NativeViewTestCard
- (void)setupCustomLayout {
  ++layouts;
  title = [[UILabel new] autorelease];
  callToAction = [[UIButton new] autorelease];
  for (UIView* view in @[ title, callToAction ]) {
    view.translatesAutoresizingMaskIntoConstraints = NO;
    [self addSubview:view];
  }
  [NSLayoutConstraint activateConstraints:@[
    [title.leadingAnchor constraintEqualToAnchor:self.leadingAnchor constant:10],
    [title.topAnchor constraintEqualToAnchor:self.topAnchor constant:10],
    [callToAction.leadingAnchor constraintEqualToAnchor:self.leadingAnchor constant:10],
    [callToAction.bottomAnchor constraintEqualToAnchor:self.bottomAnchor constant:-10],
    [callToAction.widthAnchor constraintEqualToConstant:120],
    [callToAction.heightAnchor constraintEqualToConstant:40],
  ]];
  [self bindNativeViewsWithIconImageView:nil
                              titleLabel:title
                         advertiserLabel:nil
                               bodyLabel:nil
                        mediaContentView:nil
                      callToActionButton:callToAction];
}
@end

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using platform::adserving::AdFormat;
using platform::adserving::ScriptedEventKind;
using platform::adserving::ScriptedLoad;

class NativeViewTest : public AdViewFixture {
 protected:
  template <class View>
  View* heardBy(View* view) {
    view.delegate = delegate;
    delegate->view = view;
    return view;
  }
  static std::size_t nativeLoads() { return loads("AdLoader.load").size(); }
};

TEST_F(NativeViewTest, ASubclassLaysOutItsCardWhoseBoundViewsShowTheAdAndCountItsClicks) {
  script("ca-app-pub-1/native", AdFormat::native, {ScriptedLoad{.events = {{1s, ScriptedEventKind::impression}}}});
  NativeViewTestCard* card = heardBy([[[NativeViewTestCard alloc] initWithUnitId:@"native-1"] autorelease]);
  EXPECT_EQ(card->layouts, 0) << "initialisation runs the base's own layout, not the subclass's";
  [card setupCustomLayout];
  EXPECT_EQ(card->layouts, 1);
  place(card, CGSize{360, 200});
  env.advanceBy(2s);
  [window layoutIfNeeded];
  EXPECT_OBJC_EQ(card->title.text, @"Kivo test ad");
  EXPECT_OBJC_EQ([card->callToAction titleForState:UIControlStateNormal], @"Install");

  const CGRect button = card->callToAction.frame;
  const auto inWindow = kivo::objc::cxxViewOf(card->callToAction)
                            ->superview()
                            ->convertPoint({button.origin.x + 5, button.origin.y + 5}, nullptr);
  EXPECT_TRUE(kivo::objc::cxxViewAs<platform::ui::Window>(window).tap(inWindow));
  env.runUntilIdle();
  EXPECT_THAT(heard.lines,
              ElementsAre("didLoad 3/native-1/0", "didRecordImpression 3/native-1/0", "didClick 3/native-1/0"));
}

TEST_F(NativeViewTest, TheInnerViewIsAddedOnceAndEveryMoveIntoASuperviewLoadsAgain) {
  KivoObjCNativeView* view = heardBy([[[KivoObjCNativeView alloc] initWithUnitId:@"native-1"] autorelease]);
  EXPECT_EQ(view.subviews.count, 0u);
  place(view, CGSize{360, 200});
  env.runUntilIdle();
  EXPECT_EQ(view.subviews.count, 1u);
  EXPECT_EQ(nativeLoads(), 1u);

  UIView* other = [[[UIView alloc] initWithFrame:CGRectMake(0, 400, 390, 300)] autorelease];
  [window addSubview:other];
  for (int move = 0; move < 3; ++move) {
    [view removeFromSuperview];
    [(move % 2 == 0 ? other : window.rootViewController.view) addSubview:view];
    env.runUntilIdle();
  }
  [view addInternalNativeView];
  EXPECT_EQ(view.subviews.count, 1u);
  EXPECT_EQ(nativeLoads(), 4u) << "one load for each of the three moves back in";
  EXPECT_THAT(heard.lines, ElementsAre("didLoad 3/native-1/0", "didLoad 3/native-1/0", "didLoad 3/native-1/0",
                                       "didLoad 3/native-1/0"));
}

TEST_F(NativeViewTest, WithoutAutoLoadAPlacedViewLoadsOnlyWhenAsked) {
  KivoObjCNativeView* view = heardBy([[[KivoObjCNativeView alloc] initWithUnitId:@"native-1" autoLoad:NO] autorelease]);
  place(view, CGSize{360, 200});
  env.advanceBy(5s);
  EXPECT_EQ(nativeLoads(), 0u);
  [view loadNativeAd];
  env.runUntilIdle();
  EXPECT_EQ(nativeLoads(), 1u);
  EXPECT_THAT(heard.lines, ElementsAre("didLoad 3/native-1/0"));
}

TEST_F(NativeViewTest, AFailedLoadIsToldInTheNativeDomain) {
  script("ca-app-pub-1/native", AdFormat::native, {ScriptedLoad::noFill()});
  KivoObjCNativeView* view = heardBy([[[KivoObjCNativeView alloc] initWithUnitId:@"native-1"] autorelease]);
  [view loadNativeAd];
  env.runUntilIdle();
  ASSERT_EQ(heard.lines.size(), 1u);
  EXPECT_THAT(heard.lines[0], ::testing::MatchesRegex("didFail com.kivo.objcbridge.native -1 'No fill: .*'"));
}

TEST_F(NativeViewTest, AViewReleasedWithItsLoadInFlightHearsNothing) {
  script("ca-app-pub-1/native", AdFormat::native, {ScriptedLoad{.latency = 1s}});
  @autoreleasepool {
    NativeViewTestCard* card = [[NativeViewTestCard alloc] initWithUnitId:@"native-1"];
    card.delegate = delegate;
    [card loadNativeAd];
    env.runUntilIdle();
    [card release];
  }
  env.advanceBy(2s);
  EXPECT_THAT(heard.lines, IsEmpty());
  EXPECT_EQ(nativeLoads(), 1u);
}

}  // namespace
