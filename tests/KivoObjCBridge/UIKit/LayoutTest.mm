#include <memory>
#include <string>

#import "KivoObjCBridge/UIKit/Internal/EdgePinning.h"
#import "KivoObjCBridge/UIKit/Internal/GeometryConversion.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#include "Platform/UI/Views/LayoutConstraint.h"
#import "tests/KivoObjCBridge/UIKit/UIKitTest.h"

namespace {

using kivo::objc::cxxViewOf;
using platform::ui::View;

using LayoutTest = UIKitTest;

UIView* makeConstrainedView() {
  UIView* view = [[[UIView alloc] initWithFrame:CGRectZero] autorelease];
  view.translatesAutoresizingMaskIntoConstraints = NO;
  return view;
}

TEST_F(LayoutTest, AnchorsLayOutViewsInAWindow) {
  UIWindow* window = makeWindow();
  UIView* card = makeConstrainedView();
  UIView* content = makeConstrainedView();
  [window addSubview:card];
  [card addSubview:content];
  EXPECT_FALSE(card.translatesAutoresizingMaskIntoConstraints);

  NSLayoutConstraint* height = [card.heightAnchor constraintEqualToConstant:250];
  [NSLayoutConstraint activateConstraints:@[
    [card.leadingAnchor constraintEqualToAnchor:window.leadingAnchor constant:20],
    [card.trailingAnchor constraintEqualToAnchor:window.trailingAnchor constant:-20],
    [card.topAnchor constraintEqualToAnchor:window.topAnchor constant:100],
    height,
    [content.topAnchor constraintEqualToAnchor:card.topAnchor],
    [content.leadingAnchor constraintEqualToAnchor:card.leadingAnchor],
    [content.trailingAnchor constraintEqualToAnchor:card.trailingAnchor],
    [content.bottomAnchor constraintEqualToAnchor:card.bottomAnchor],
  ]];
  EXPECT_TRUE(height.active);
  [window layoutIfNeeded];
  EXPECT_CGRECT(card.frame, 20, 100, 350, 250);
  EXPECT_CGRECT(content.frame, 0, 0, 350, 250);

  // The window lays itself out on a later main-queue turn.
  height.active = NO;
  EXPECT_FALSE(height.active);
  [card.widthAnchor constraintEqualToAnchor:card.heightAnchor].active = YES;
  env.runUntilIdle();
  EXPECT_CGRECT(card.frame, 20, 100, 350, 350);
  EXPECT_CGRECT(content.frame, 0, 0, 350, 350);
}

TEST_F(LayoutTest, AnchorsThatCannotBeRelatedMakeNoConstraint) {
  UIView* view = makeConstrainedView();
  EXPECT_EQ([view.leadingAnchor constraintEqualToAnchor:view.topAnchor], nil);
  EXPECT_EQ([view.widthAnchor constraintEqualToAnchor:view.leadingAnchor constant:1], nil);
  NSLayoutAnchor* unmade = [[[NSLayoutAnchor alloc] init] autorelease];
  EXPECT_EQ([unmade constraintEqualToAnchor:view.topAnchor], nil);
  EXPECT_EQ([view.topAnchor constraintEqualToAnchor:unmade], nil);
  EXPECT_EQ([[[[NSLayoutDimension alloc] init] autorelease] constraintEqualToConstant:1], nil);

  // Anything else in the list is passed over; the constraints in it still hold.
  NSLayoutConstraint* width = [view.widthAnchor constraintEqualToConstant:30];
  NSArray* mixed = @[ @"not a constraint", [[[NSLayoutConstraint alloc] init] autorelease], width ];
  [NSLayoutConstraint activateConstraints:mixed];
  EXPECT_TRUE(width.active);
}

// How the bridge's views show a format's own view.
TEST_F(LayoutTest, AnEmbeddedToolkitViewFillsItsHostAtAnySize) {
  UIWindow* window = makeWindow();
  UIView* host = [[[UIView alloc] initWithFrame:CGRectMake(10, 20, 320, 50)] autorelease];
  [window addSubview:host];
  auto inner = std::make_shared<View>();
  kivo::objc::embedPinnedToEdges(host, inner);
  EXPECT_EQ(inner->superview(), cxxViewOf(host));
  EXPECT_FALSE(inner->translatesAutoresizingMaskIntoConstraints());
  ASSERT_EQ(host.subviews.count, 1u);
  EXPECT_EQ(cxxViewOf(host.subviews.firstObject), inner);

  [window layoutIfNeeded];
  EXPECT_CGRECT(kivo::objc::makeCGRect(inner->frame()), 0, 0, 320, 50);
  host.frame = CGRectMake(0, 0, 300, 250);
  [window layoutIfNeeded];
  EXPECT_CGRECT(kivo::objc::makeCGRect(inner->frame()), 0, 0, 300, 250);
}

TEST_F(LayoutTest, EdgesPinnedBelowRequiredGiveWayToTheInnerViewsOwnSize) {
  UIWindow* window = makeWindow();
  UIView* host = [[[UIView alloc] initWithFrame:CGRectMake(0, 0, 390, 100)] autorelease];
  [window addSubview:host];
  auto inner = std::make_shared<View>();
  kivo::objc::embedPinnedToEdges(host, inner, platform::ui::LayoutPriority::defaultHigh);
  platform::ui::LayoutConstraint::activate(
      {inner->widthAnchor().constraintEqualToConstant(320), inner->heightAnchor().constraintEqualToConstant(50)});

  testing::internal::CaptureStderr();
  [window layoutIfNeeded];
  const std::string console = testing::internal::GetCapturedStderr();
  EXPECT_EQ(console, "") << "no conflict";
  EXPECT_EQ(inner->frame().size.width, 320);
  EXPECT_EQ(inner->frame().size.height, 50);
}

}  // namespace
