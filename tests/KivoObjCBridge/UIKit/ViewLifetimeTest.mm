// Who keeps whom between views and their toolkit views; run it under the asan preset too.
#include <memory>

#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#import "KivoObjCBridge/UIKit/Internal/ViewLookup.h"
#include "Platform/UI/Controls/Label.h"
#import "tests/KivoObjCBridge/UIKit/UIKitTest.h"

// A host's subclass with state of its own; counts its deallocations.
@interface ViewLifetimeTestView : UIView {
 @public
  int* deallocs;
  int tag;
  int superviewHooks;
}
@end

@implementation ViewLifetimeTestView
- (void)didMoveToSuperview {
  [super didMoveToSuperview];
  ++superviewHooks;
}
- (void)dealloc {
  if (deallocs != nullptr) ++*deallocs;
  [super dealloc];
}
@end

namespace {

using kivo::objc::cxxViewOf;
using platform::ui::View;

using ViewLifetimeTest = UIKitTest;

// Retained (+1): the caller releases it.
ViewLifetimeTestView* makeCountedView(int& deallocs, int tag = 0) {
  ViewLifetimeTestView* view = [[ViewLifetimeTestView alloc] initWithFrame:CGRectZero];
  view->deallocs = &deallocs;
  view->tag = tag;
  return view;
}

TEST_F(ViewLifetimeTest, AViewReleasedOnceAddedLivesUntilItLeavesTheTree) {
  int deallocs = 0;
  UIView* parent = [[[UIView alloc] initWithFrame:CGRectZero] autorelease];
  std::weak_ptr<View> cxxChild;
  @autoreleasepool {
    ViewLifetimeTestView* child = makeCountedView(deallocs, 7);
    [parent addSubview:child];
    cxxChild = cxxViewOf(child);
    [child release];
  }
  EXPECT_EQ(deallocs, 0);
  @autoreleasepool {
    ViewLifetimeTestView* found = (ViewLifetimeTestView*)parent.subviews.firstObject;
    ASSERT_EQ([found class], [ViewLifetimeTestView class]);
    EXPECT_EQ(found->tag, 7);
  }

  // The toolkit takes it out; its hook still runs on a live face, which goes right after.
  cxxChild.lock()->removeFromSuperview();
  EXPECT_EQ(deallocs, 1);
  EXPECT_TRUE(cxxChild.expired());
}

TEST_F(ViewLifetimeTest, FreeingTheRootFreesEveryViewTheTreeKept) {
  int deallocs = 0;
  std::weak_ptr<View> cxxWindow, cxxParent, cxxChild;
  std::weak_ptr<platform::ui::Label> cxxLabel;
  @autoreleasepool {
    UIWindow* window = [[UIWindow alloc] initWithFrame:CGRectMake(0, 0, 390, 844)];
    ViewLifetimeTestView* parent = makeCountedView(deallocs);
    ViewLifetimeTestView* child = makeCountedView(deallocs);
    [window addSubview:parent];
    [parent addSubview:child];
    auto label = std::make_shared<platform::ui::Label>();
    cxxViewOf(child)->addSubview(label);
    EXPECT_EQ([child.subviews.firstObject class], [UILabel class]);
    cxxWindow = cxxViewOf(window);
    cxxParent = cxxViewOf(parent);
    cxxChild = cxxViewOf(child);
    cxxLabel = label;
    [child release];
    [parent release];
    [window release];
  }
  EXPECT_EQ(deallocs, 2);
  EXPECT_TRUE(cxxWindow.expired());
  EXPECT_TRUE(cxxParent.expired());
  EXPECT_TRUE(cxxChild.expired());
  EXPECT_TRUE(cxxLabel.expired());
}

TEST_F(ViewLifetimeTest, ASubviewItsHostKeepsOutlivesItsFreedSuperview) {
  int deallocs = 0;
  ViewLifetimeTestView* child = makeCountedView(deallocs, 3);
  @autoreleasepool {
    ViewLifetimeTestView* parent = makeCountedView(deallocs);
    [parent addSubview:child];
    [parent release];
  }
  EXPECT_EQ(deallocs, 1);
  EXPECT_EQ(child.superview, nil);
  EXPECT_EQ(cxxViewOf(child)->superview(), nullptr);
  EXPECT_EQ(child->tag, 3);

  // Still a working view: it can join another tree and leave it.
  UIView* other = [[[UIView alloc] initWithFrame:CGRectZero] autorelease];
  [other addSubview:child];
  EXPECT_EQ(child.superview, other);
  [child removeFromSuperview];
  EXPECT_EQ(child->superviewHooks, 3) << "none when its first superview was freed";

  std::weak_ptr<View> cxxChild = cxxViewOf(child);
  [child release];
  EXPECT_EQ(deallocs, 2);
  EXPECT_TRUE(cxxChild.expired());
}

TEST_F(ViewLifetimeTest, FacesOfToolkitViewsLiveWhileInATreeOrHeld) {
  UIView* host = [[[UIView alloc] initWithFrame:CGRectZero] autorelease];
  auto label = std::make_shared<platform::ui::Label>();
  cxxViewOf(host)->addSubview(label);
  @autoreleasepool {
    (void)host.subviews;
  }
  ASSERT_NE(label->peer(), nullptr) << "kept by the tree";

  UILabel* held = nil;
  @autoreleasepool {
    held = [(UILabel*)kivo::objc::objcViewOf(label) retain];
  }
  label->removeFromSuperview();
  EXPECT_NE(label->peer(), nullptr) << "kept by its holder";
  [held release];
  EXPECT_EQ(label->peer(), nullptr);
  EXPECT_EQ(label.use_count(), 1) << "the face let go of its view";
}

TEST_F(ViewLifetimeTest, AFaceFreesItsToolkitViewUnlessSomeoneElseHoldsIt) {
  std::weak_ptr<View> alone;
  @autoreleasepool {
    UIView* view = [[[UIView alloc] initWithFrame:CGRectZero] autorelease];
    alone = cxxViewOf(view);
  }
  EXPECT_TRUE(alone.expired());

  std::shared_ptr<View> kept;
  @autoreleasepool {
    kept = cxxViewOf([[[UILabel alloc] initWithFrame:CGRectZero] autorelease]);
  }
  EXPECT_EQ(kept->peer(), nullptr);
  EXPECT_EQ(kept.use_count(), 1);
  EXPECT_EQ(kivo::objc::existingObjcViewOf(*kept), nil) << "the face is gone; no new one is made";
  @autoreleasepool {
    UIView* face = kivo::objc::objcViewOf(kept);
    EXPECT_EQ([face class], [UILabel class]);
    EXPECT_EQ(cxxViewOf(face), kept);
    EXPECT_EQ(kivo::objc::existingObjcViewOf(*kept), face);
  }
}

}  // namespace
