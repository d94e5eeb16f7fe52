#include <memory>
#include <string>
#include <vector>

#import "KivoObjCBridge/UIKit/Internal/UIViewControllerInternal.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#import "KivoObjCBridge/UIKit/Internal/ViewLookup.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Controls/StackView.h"
#include "Platform/UI/Views/Window.h"
#import "tests/KivoObjCBridge/UIKit/UIKitTest.h"

// A host's subclass: writes each hook, with what it sees then, into a journal.
@interface ViewTreeTestHookView : UIView {
 @public
  std::vector<std::string>* journal;
  const char* name;
}
@end

@implementation ViewTreeTestHookView
- (void)didMoveToSuperview {
  [super didMoveToSuperview];
  journal->push_back(std::string(name) + (self.superview != nil ? " superview" : " no superview"));
}
- (void)didMoveToWindow {
  [super didMoveToWindow];
  journal->push_back(std::string(name) + (self.window != nil ? " window" : " no window"));
}
@end

// Another of our classes, subclassed the same way.
@interface ViewTreeTestHookLabel : UILabel {
 @public
  std::vector<std::string>* journal;
}
@end

@implementation ViewTreeTestHookLabel
- (void)didMoveToWindow {
  journal->push_back(std::string("label") + (self.window != nil ? " window" : " no window"));
}
@end

namespace {

using kivo::objc::cxxViewOf;
using kivo::objc::objcViewOf;
using platform::ui::View;

using ViewTreeTest = UIKitTest;

ViewTreeTestHookView* makeHookView(const char* name, std::vector<std::string>& journal) {
  ViewTreeTestHookView* view = [[[ViewTreeTestHookView alloc] initWithFrame:CGRectZero] autorelease];
  view->journal = &journal;
  view->name = name;
  return view;
}

TEST_F(ViewTreeTest, OverridesRunFromTheToolkitsOwnHooks) {
  std::vector<std::string> journal;
  ViewTreeTestHookView* parent = makeHookView("parent", journal);
  ViewTreeTestHookView* child = makeHookView("child", journal);
  UIWindow* window = makeWindow();

  // Moves made in C++, as a format view or the toolkit makes them.
  cxxViewOf(parent)->addSubview(cxxViewOf(child));
  cxxViewOf(window)->addSubview(cxxViewOf(parent));
  EXPECT_EQ(journal,
            (std::vector<std::string>{"child superview", "parent window", "child window", "parent superview"}));

  journal.clear();
  [parent removeFromSuperview];
  EXPECT_EQ(journal, (std::vector<std::string>{"parent no window", "child no window", "parent no superview"}));

  ViewTreeTestHookLabel* label = [[[ViewTreeTestHookLabel alloc] initWithFrame:CGRectZero] autorelease];
  label->journal = &journal;
  journal.clear();
  [window addSubview:label];
  EXPECT_EQ(journal, (std::vector<std::string>{"label window"}));
}

TEST_F(ViewTreeTest, ToolkitViewsFindTheirFacesAndGetOneOfTheClassThatShowsThem) {
  UIView* host = [[[UIView alloc] initWithFrame:CGRectMake(0, 0, 100, 100)] autorelease];
  EXPECT_EQ(objcViewOf(cxxViewOf(host)), host);
  EXPECT_EQ(objcViewOf(nullptr), nil);

  struct Case {
    std::shared_ptr<View> view;
    Class expected;
  };
  const std::vector<Case> cases = {
      {std::make_shared<platform::ui::Label>(), [UILabel class]},
      {std::make_shared<platform::ui::Button>(), [UIButton class]},
      {std::make_shared<platform::ui::ImageView>(), [UIImageView class]},
      {std::make_shared<platform::ui::StackView>(), [UIView class]},
      {std::make_shared<View>(), [UIView class]},
  };
  for (const auto& c : cases) cxxViewOf(host)->addSubview(c.view);

  NSArray<UIView*>* subviews = host.subviews;
  ASSERT_EQ(subviews.count, cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    UIView* face = [subviews objectAtIndex:i];
    EXPECT_EQ([face class], cases[i].expected) << i;
    EXPECT_EQ(cxxViewOf(face), cases[i].view) << i;
    // One face per view, however it is reached.
    EXPECT_EQ(objcViewOf(cases[i].view), face) << i;
    EXPECT_EQ([host.subviews objectAtIndex:i], face) << i;
    EXPECT_EQ(face.superview, host) << i;
  }

  auto cxxWindow = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 390, 844});
  cxxWindow->addSubview(cxxViewOf(host));
  UIWindow* window = host.window;
  EXPECT_EQ([window class], [UIWindow class]);
  EXPECT_EQ(cxxViewOf(window), cxxWindow);
  EXPECT_EQ([subviews objectAtIndex:0].window, window);
}

TEST_F(ViewTreeTest, TreeChangesGoThroughTheToolkit) {
  UIView* first = [[[UIView alloc] initWithFrame:CGRectZero] autorelease];
  UIView* second = [[[UIView alloc] initWithFrame:CGRectZero] autorelease];
  UIView* child = [[[UIView alloc] initWithFrame:CGRectMake(1, 2, 3, 4)] autorelease];
  [first addSubview:child];
  EXPECT_EQ(cxxViewOf(child)->superview(), cxxViewOf(first));
  EXPECT_CGRECT(child.frame, 1, 2, 3, 4);
  EXPECT_CGRECT(child.bounds, 0, 0, 3, 4);

  [second addSubview:child];
  EXPECT_EQ(first.subviews.count, 0u);
  EXPECT_EQ(child.superview, second);

  // Refused: nil, and a superview into its own subview.
  UIView* none = nil;
  [second addSubview:none];
  testing::internal::CaptureStderr();
  [child addSubview:second];
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Refusing to add"), std::string::npos);
  EXPECT_EQ(second.subviews.count, 1u);
  EXPECT_EQ(second.superview, nil);

  [child removeFromSuperview];
  EXPECT_EQ(child.superview, nil);
  EXPECT_EQ(second.subviews.count, 0u);
}

TEST_F(ViewTreeTest, ControllerViewIsTheToolkitControllersViewAndFillsTheWindowAsRoot) {
  UIViewController* controller = [[[UIViewController alloc] init] autorelease];
  auto cxxController = kivo::objc::cxxViewControllerOf(controller);
  ASSERT_NE(cxxController, nullptr);
  EXPECT_EQ(kivo::objc::cxxViewControllerOf(nil), nullptr);
  UIView* view = controller.view;
  EXPECT_EQ(cxxViewOf(view), cxxController->view());
  EXPECT_EQ(controller.view, view);

  UIWindow* window = makeWindow();
  window.rootViewController = controller;
  EXPECT_EQ(window.rootViewController, controller);
  EXPECT_EQ(cxxViewOf<platform::ui::Window>(window)->rootViewController(), cxxController);
  EXPECT_EQ(view.window, window);
  EXPECT_CGRECT(view.frame, 0, 0, 390, 844);

  [window makeKeyAndVisible];
  EXPECT_EQ(platform::ui::Window::keyWindow(), cxxViewOf(window));
  window.rootViewController = nil;
  EXPECT_EQ(view.superview, nil);
}

}  // namespace
