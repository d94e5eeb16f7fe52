#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/Label.h"
#include "tests/Platform/UI/UITestSupport.h"

namespace platform::ui {
namespace {

using ViewTreeTest = UITest;

// Records its hooks in a shared journal.
class HookView : public View {
 public:
  HookView(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
  void didMoveToWindow() override { journal_.push_back(name_ + (window() ? " window" : " no window")); }
  void didMoveToSuperview() override { journal_.push_back(name_ + (superview() ? " superview" : " no superview")); }
  void didSetHidden() override { journal_.push_back(name_ + (isHidden() ? " hidden" : " shown")); }

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};

TEST_F(ViewTreeTest, AttachAndDetachHooksFireOncePerViewInOrder) {
  std::vector<std::string> journal;
  auto parent = std::make_shared<HookView>("parent", journal);
  auto child = std::make_shared<HookView>("child", journal);
  auto grandchild = std::make_shared<HookView>("grandchild", journal);
  parent->addSubview(child);
  child->addSubview(grandchild);
  EXPECT_EQ(journal, (std::vector<std::string>{"child superview", "grandchild superview"}));

  journal.clear();
  window->addSubview(parent);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"parent window", "child window", "grandchild window", "parent superview"}));
  EXPECT_EQ(grandchild->window(), window);

  journal.clear();
  child->setHidden(true);
  child->setHidden(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"child hidden", "child hidden"}));

  journal.clear();
  parent->removeFromSuperview();
  EXPECT_EQ(journal, (std::vector<std::string>{"parent no window", "child no window", "grandchild no window",
                                               "parent no superview"}));
  EXPECT_EQ(grandchild->window(), nullptr);
  EXPECT_EQ(grandchild->superview(), child);

  // Moving between superviews of one window keeps the window: only the superview hook fires.
  auto other = std::make_shared<View>();
  window->addSubview(other);
  window->addSubview(parent);
  journal.clear();
  other->addSubview(parent);
  EXPECT_EQ(journal, (std::vector<std::string>{"parent superview"}));
  EXPECT_EQ(window->subviews().size(), 1u);
}

// Writes what it is told into the same journal as the views' own hooks.
class JournalPeer : public ViewPeer {
 public:
  JournalPeer(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
  void viewDidMoveToWindow(View& view) override {
    journal_.push_back(name_ + " peer" + (view.window() ? " window" : " no window"));
  }
  void viewDidMoveToSuperview(View& view) override {
    journal_.push_back(name_ + " peer" + (view.superview() ? " superview" : " no superview"));
  }
  void viewLostSuperview(View& view) override {
    journal_.push_back(name_ + " peer lost superview" + (view.superview() ? " (still has one)" : ""));
  }

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};

TEST_F(ViewTreeTest, PeersHearEachHookRightAfterTheViewAndWhenTheirSuperviewIsFreed) {
  std::vector<std::string> journal;
  JournalPeer parentPeer("parent", journal);
  JournalPeer childPeer("child", journal);
  auto parent = std::make_shared<HookView>("parent", journal);
  auto child = std::make_shared<HookView>("child", journal);
  parent->setPeer(&parentPeer);
  child->setPeer(&childPeer);
  EXPECT_EQ(child->peer(), &childPeer);

  parent->addSubview(child);
  EXPECT_EQ(journal, (std::vector<std::string>{"child superview", "child peer superview"}));
  journal.clear();
  window->addSubview(parent);
  EXPECT_EQ(journal, (std::vector<std::string>{"parent window", "parent peer window", "child window",
                                               "child peer window", "parent superview", "parent peer superview"}));
  journal.clear();
  parent->removeFromSuperview();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"parent no window", "parent peer no window", "child no window",
                                      "child peer no window", "parent no superview", "parent peer no superview"}));

  // Freeing the parent tells the peers of the views it still holds, and nothing else.
  journal.clear();
  parent->setPeer(nullptr);
  parent.reset();
  EXPECT_EQ(journal, (std::vector<std::string>{"child peer lost superview"}));
  EXPECT_EQ(child->superview(), nullptr);
}

TEST_F(ViewTreeTest, SuperviewsHoldSubviewsAndSubviewsHoldThemWeakly) {
  auto child = std::make_shared<View>();
  std::weak_ptr<View> weakParent;
  {
    auto parent = std::make_shared<View>();
    parent->addSubview(child);
    weakParent = parent;
  }
  EXPECT_TRUE(weakParent.expired());
  EXPECT_EQ(child->superview(), nullptr);
  std::weak_ptr<View> weakChild = child;
  window->addSubview(child);
  child.reset();
  EXPECT_FALSE(weakChild.expired());
  weakChild.lock()->removeFromSuperview();
  EXPECT_TRUE(weakChild.expired());
}

TEST_F(ViewTreeTest, RectsConvertThroughFramesAndBoundsOrigins) {
  auto outer = std::make_shared<View>(Rect{10, 20, 300, 300});
  auto inner = std::make_shared<View>(Rect{5, 5, 100, 100});
  window->addSubview(outer);
  outer->addSubview(inner);
  EXPECT_RECT(inner->convertRect(inner->bounds(), nullptr), 15, 25, 100, 100);
  EXPECT_RECT(window->convertRect(Rect{15, 25, 1, 1}, inner.get()), 0, 0, 1, 1);
  // Scrolled by 40: the content moves up.
  outer->setBounds(Rect{0, 40, 300, 300});
  EXPECT_RECT(inner->convertRect(inner->bounds(), nullptr), 15, -15, 100, 100);
}

// Rectangles intersect unless they lie apart: meeting at an edge counts, and so does one of no size
// inside or on the edge of the other.
TEST_F(ViewTreeTest, RectsIntersectUnlessTheyLieApart) {
  const Rect screen{0, 0, 390, 844};
  const struct {
    const char* name;
    Rect rect;
    bool intersects;
  } cases[] = {
      {"overlapping", Rect{35, 400, 320, 50}, true},
      {"overlapping by a point", Rect{0, 843, 390, 300}, true},
      {"meeting the bottom edge", Rect{0, 844, 390, 300}, true},
      {"meeting a corner", Rect{-10, -10, 10, 10}, true},
      {"below, a point apart", Rect{0, 845, 390, 300}, false},
      {"left, apart", Rect{-50, 0, 40, 844}, false},
      {"of no size inside", Rect{35, 410, 0, 0}, true},
      {"of no size at the origin", Rect{0, 0, 0, 0}, true},
      {"of no size on the right edge", Rect{390, 100, 0, 0}, true},
      {"of no size outside", Rect{400, 100, 0, 0}, false},
      {"of no size above", Rect{35, -1, 0, 0}, false},
      {"of no width across it", Rect{100, -20, 0, 900}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.rect.intersects(screen), c.intersects) << c.name;
    EXPECT_EQ(screen.intersects(c.rect), c.intersects) << c.name;
  }
  EXPECT_EQ(screen.intersection(Rect{0, 800, 390, 100}), (Rect{0, 800, 390, 44}));
  EXPECT_EQ(screen.intersection(Rect{0, 844, 390, 100}), (Rect{0, 844, 390, 0}));
  EXPECT_EQ(screen.intersection(Rect{0, 845, 390, 100}), Rect{});
}

TEST_F(ViewTreeTest, SafeAreaInsetsAreTheWindowsShareOverlappingTheView) {
  window->setWindowSafeAreaInsets(EdgeInsets{47, 0, 34, 0});
  auto top = std::make_shared<View>(Rect{0, 0, 390, 100});
  auto middle = std::make_shared<View>(Rect{0, 300, 390, 100});
  window->addSubview(top);
  window->addSubview(middle);
  EXPECT_EQ(window->safeAreaInsets(), (EdgeInsets{47, 0, 34, 0}));
  EXPECT_EQ(top->safeAreaInsets(), (EdgeInsets{47, 0, 0, 0}));
  EXPECT_EQ(middle->safeAreaInsets(), EdgeInsets{});
}

TEST_F(ViewTreeTest, TapReachesTheDeepestInteractiveViewOrItsNearestTaker) {
  auto card = std::make_shared<View>(Rect{20, 100, 300, 200});
  window->addSubview(card);
  std::vector<Point> cardTaps;
  card->addTapHandler([&](const Point& p) { cardTaps.push_back(p); });
  auto label = std::make_shared<Label>(Rect{10, 10, 100, 20});  // takes no touches itself
  card->addSubview(label);
  auto button = std::make_shared<Button>(Rect{10, 150, 100, 40});
  card->addSubview(button);
  int buttonTaps = 0;
  button->addAction(ControlEvent::touchUpInside, [&] { ++buttonTaps; });

  EXPECT_TRUE(window->tap(Point{40, 120}));  // on the label: goes to the card
  ASSERT_EQ(cardTaps.size(), 1u);
  EXPECT_EQ(cardTaps[0], (Point{20, 20}));
  EXPECT_EQ(window->hitTest(Point{40, 260}), button);
  EXPECT_TRUE(window->tap(Point{40, 260}));
  EXPECT_EQ(buttonTaps, 1);

  struct Case {
    const char* what;
    std::function<void()> change;
  };
  for (const auto& c : std::vector<Case>{{"hidden", [&] { button->setHidden(true); }},
                                         {"transparent", [&] { button->setAlpha(0.005); }},
                                         {"not interactive", [&] { button->setUserInteractionEnabled(false); }}}) {
    c.change();
    EXPECT_NE(window->hitTest(Point{40, 260}), button) << c.what;
    button->setHidden(false);
    button->setAlpha(1);
    button->setUserInteractionEnabled(true);
  }
  button->setEnabled(false);
  EXPECT_TRUE(window->tap(Point{40, 260}));
  EXPECT_EQ(buttonTaps, 1);
  EXPECT_FALSE(window->tap(Point{5, 5}));  // nothing there takes taps
}

TEST_F(ViewTreeTest, ButtonTargetsAreHeldWeakly) {
  struct Target {
    int calls = 0;
    void tapped() { ++calls; }
  };
  auto button = std::make_shared<Button>();
  auto target = std::make_shared<Target>();
  button->addTarget(target, &Target::tapped, ControlEvent::touchUpInside);
  button->sendActions(ControlEvent::touchUpInside);
  EXPECT_EQ(target->calls, 1);
  std::weak_ptr<Target> weak = target;
  target.reset();
  EXPECT_TRUE(weak.expired());
  button->sendActions(ControlEvent::touchUpInside);  // nothing to call, nothing breaks
}

TEST_F(ViewTreeTest, ButtonPicksPerStateContentAndLaysItOut) {
  auto button = std::make_shared<Button>();
  window->addSubview(button);
  button->setTitle("Close", ControlState::normal);
  button->setTitleColor(Color::white(), ControlState::normal);
  button->setTitle("Wait", ControlState::disabled);
  button->setImage(Image::systemImage("xmark"), ControlState::normal);
  button->titleLabel()->setFont(Font::boldSystemFont(17));
  button->setContentEdgeInsets(EdgeInsets{0, 8, 0, 8});
  button->setImageEdgeInsets(EdgeInsets{0, 0, 0, 4});
  button->setTitleEdgeInsets(EdgeInsets{0, 4, 0, 0});
  EXPECT_EQ(button->currentTitle(), "Close");
  EXPECT_EQ(button->titleColor(ControlState::highlighted), Color::white());
  button->setEnabled(false);
  EXPECT_EQ(button->currentTitle(), "Wait");
  EXPECT_EQ(button->titleLabel()->text(), "Wait");
  EXPECT_NE(button->currentImage(), nullptr);  // falls back to the normal state's
  button->setEnabled(true);

  const Size title = button->titleLabel()->intrinsicContentSize();
  const Size size = button->intrinsicContentSize();
  EXPECT_DOUBLE_EQ(size.width, 16 + 16 + title.width);
  EXPECT_DOUBLE_EQ(size.height, std::max(16.0, title.height));
  button->setFrame(Rect{0, 0, 120, 52});
  window->layoutIfNeeded();
  // Image and title side by side, centred, pulled 2 points apart by their insets.
  const double left = 60 - (16 + title.width) / 2;
  EXPECT_RECT(button->imageView()->frame(), left - 2, 18, 16, 16);
  EXPECT_RECT(button->titleLabel()->frame(), left + 16 + 2, 26 - title.height / 2, title.width, title.height);
}

}  // namespace
}  // namespace platform::ui
