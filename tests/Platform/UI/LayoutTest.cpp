/*
 * Checks the constraint solver through the frames it produces. Tests build a small view tree in
 * the fixture's window, activate constraints, run layoutIfNeeded and compare frames worked out by
 * hand. Conflicts are observed by capturing stderr around the layout, since the solver reports
 * them there and carries on. Other cases follow constraints over their lifetime: changed
 * constants, deactivation, removed views and views that share no ancestor.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Views/LayoutGuide.h"
#include "Platform/UI/Views/ViewController.h"
#include "tests/Platform/UI/UITestSupport.h"

namespace platform::ui {
namespace {

using LayoutTest = UITest;

// A host view placed by the app at 400 x 100, and an ad pinned inside it at 320 x 50, centred,
// with ≥/≤ edges that let the host be larger than the ad.
TEST_F(LayoutTest, FixedSizeViewCentredInALargerHostWithoutConflict) {
  auto host = addConstrainedView(window);
  auto ad = addConstrainedView(host);
  LayoutConstraint::activate({
      host->leadingAnchor().constraintEqualTo(window->leadingAnchor(), 10),
      host->topAnchor().constraintEqualTo(window->topAnchor(), 100),
      host->widthAnchor().constraintEqualToConstant(400),
      host->heightAnchor().constraintEqualToConstant(100),
      ad->centerXAnchor().constraintEqualTo(host->centerXAnchor()),
      ad->centerYAnchor().constraintEqualTo(host->centerYAnchor()),
      ad->widthAnchor().constraintEqualToConstant(320),
      ad->heightAnchor().constraintEqualToConstant(50),
      ad->topAnchor().constraintGreaterThanOrEqualTo(host->topAnchor()),
      ad->bottomAnchor().constraintLessThanOrEqualTo(host->bottomAnchor()),
      ad->leadingAnchor().constraintGreaterThanOrEqualTo(host->leadingAnchor()),
      ad->trailingAnchor().constraintLessThanOrEqualTo(host->trailingAnchor()),
  });
  // The solver logs conflicts to stderr, so an empty capture shows that all the constraints held
  // together.
  testing::internal::CaptureStderr();
  window->layoutIfNeeded();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_RECT(host->frame(), 10, 100, 400, 100);
  // Frames are relative to the superview: (400 - 320) / 2 = 40 and (100 - 50) / 2 = 25.
  EXPECT_RECT(ad->frame(), 40, 25, 320, 50);
  // Converting to nullptr gives window coordinates, which adds the host's origin: 10 + 40 and 100
  // + 25.
  EXPECT_RECT(ad->convertRect(ad->bounds(), nullptr), 50, 125, 320, 50);

  // With bottom ≥ host bottom instead, the larger host cannot hold: one line, and the ad keeps
  // its size and centre.
  auto bottom = std::find_if(host->constraints().begin(), host->constraints().end(),
                             [](const auto& c) { return c->firstAttribute() == LayoutAttribute::bottom; });
  // Fatal on failure, since the iterator is dereferenced next.
  ASSERT_NE(bottom, host->constraints().end());
  (*bottom)->setActive(false);
  testing::internal::CaptureStderr();
  // The ad's bottom lies at 25 + 50 = 75 and the host's at 100, so this cannot hold while size and
  // centring stay required.
  ad->bottomAnchor().constraintGreaterThanOrEqualTo(host->bottomAnchor())->setActive(true);
  window->layoutIfNeeded();
  std::string log = testing::internal::GetCapturedStderr();
  // Each report is one line, so counting newlines counts conflicts.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_RECT(ad->frame(), 40, 25, 320, 50);
}

// The same ad whose host is sized only by it: centring plus ≥ on all four edges makes the host
// exactly as large as the ad.
TEST_F(LayoutTest, HostSizedByItsFixedSizeContent) {
  auto host = addConstrainedView(window);
  auto ad = addConstrainedView(host);
  LayoutConstraint::activate({
      host->leadingAnchor().constraintEqualTo(window->leadingAnchor()),
      host->topAnchor().constraintEqualTo(window->topAnchor()),
      ad->centerXAnchor().constraintEqualTo(host->centerXAnchor()),
      ad->centerYAnchor().constraintEqualTo(host->centerYAnchor()),
      ad->widthAnchor().constraintEqualToConstant(300),
      ad->heightAnchor().constraintEqualToConstant(250),
      ad->topAnchor().constraintGreaterThanOrEqualTo(host->topAnchor()),
      ad->bottomAnchor().constraintGreaterThanOrEqualTo(host->bottomAnchor()),
      ad->leadingAnchor().constraintGreaterThanOrEqualTo(host->leadingAnchor()),
      ad->trailingAnchor().constraintGreaterThanOrEqualTo(host->trailingAnchor()),
  });
  window->layoutIfNeeded();
  // For a host of width W, centring puts the ad's left edge at (W - 300) / 2 and its right edge at
  // (W + 300) / 2. Left ≥ 0 needs W ≥ 300, and right ≥ W needs W ≤ 300, so only 300 is left. The
  // height settles at 250 in the same way.
  EXPECT_RECT(host->frame(), 0, 0, 300, 250);
  EXPECT_RECT(ad->frame(), 0, 0, 300, 250);
}

TEST_F(LayoutTest, InequalitiesHoldTheViewBetweenBounds) {
  struct Case {
    double wanted;
    double expected;
  };
  // A wish of 50 is raised to the lower bound 80, 150 lies between the bounds and is met, and 400
  // is held down to 200.
  for (Case c : {Case{50, 80}, Case{150, 150}, Case{400, 200}}) {
    auto view = addConstrainedView(window);
    auto wish = view->widthAnchor().constraintEqualToConstant(c.wanted);
    // Below required, so the solver may miss the wish without reporting a conflict. It still pulls
    // the width as close to the wish as the bounds allow.
    wish->setPriority(500);
    LayoutConstraint::activate({
        view->leadingAnchor().constraintEqualTo(window->leadingAnchor()),
        view->topAnchor().constraintEqualTo(window->topAnchor()),
        view->heightAnchor().constraintEqualToConstant(10),
        view->widthAnchor().constraintGreaterThanOrEqualToConstant(80),
        view->widthAnchor().constraintLessThanOrEqualToConstant(200),
        wish,
    });
    window->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(view->frame().width(), c.expected) << "wanted " << c.wanted;
    // Takes the view and its constraints out of the window, so each case starts from an empty
    // tree.
    view->removeFromSuperview();
  }
}

TEST_F(LayoutTest, ChangingAConstantMovesTheViewAndDeactivatingReleasesIt) {
  auto view = addConstrainedView(window);
  auto top = view->topAnchor().constraintEqualTo(window->topAnchor(), 10);
  // The width is half the window's 390, which is 195, and the height copies the width.
  LayoutConstraint::activate({top, view->leadingAnchor().constraintEqualTo(window->leadingAnchor(), 5),
                              view->widthAnchor().constraintEqualTo(window->widthAnchor(), 0.5, 0),
                              view->heightAnchor().constraintEqualTo(view->widthAnchor(), 1, 0)});
  window->layoutIfNeeded();
  EXPECT_RECT(view->frame(), 5, 10, 195, 195);
  // An active constraint takes a new constant in place; it need not be deactivated and activated
  // again.
  top->setConstant(30);
  env.runUntilIdle();  // the window lays out on its own on the next main-queue turn
  EXPECT_RECT(view->frame(), 5, 30, 195, 195);
  window->setFrame(Rect{0, 0, 200, 400});
  window->layoutIfNeeded();
  // Half of the new width 200 is 100, and the height follows through its link to the width.
  EXPECT_RECT(view->frame(), 5, 30, 100, 100);
  EXPECT_TRUE(top->isActive());
  top->setActive(false);
  EXPECT_FALSE(top->isActive());
  // The leading and width constraints remain, as both tie the view to the window. The height
  // relates the view only to itself, so the window does not hold it.
  EXPECT_EQ(window->constraints().size(), 2u);
}

TEST_F(LayoutTest, ConflictingRequiredConstraintsAreLoggedAndOneIsBroken) {
  auto view = addConstrainedView(window);
  auto wide = view->widthAnchor().constraintEqualToConstant(100);
  auto narrow = view->widthAnchor().constraintEqualToConstant(50);
  // The order matters to the result: wide comes before narrow, and the check below expects wide to
  // hold and narrow to be broken.
  LayoutConstraint::activate({view->leadingAnchor().constraintEqualTo(window->leadingAnchor()),
                              view->topAnchor().constraintEqualTo(window->topAnchor()),
                              view->heightAnchor().constraintEqualToConstant(20), wide, narrow});
  testing::internal::CaptureStderr();
  window->layoutIfNeeded();
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find("Unable to simultaneously satisfy constraints"), std::string::npos) << log;
  EXPECT_NE(log.find("width == 50"), std::string::npos) << log;
  EXPECT_NE(log.find("width == 100"), std::string::npos) << log;
  EXPECT_RECT(view->frame(), 0, 0, 100, 20);

  // Laid out again unchanged: no second line. Once the conflict is gone, the broken one holds.
  testing::internal::CaptureStderr();
  // Marks the view so that the second pass really runs; without it the silence could just mean
  // that no layout took place.
  view->setNeedsLayout();
  window->layoutIfNeeded();
  wide->setActive(false);
  window->layoutIfNeeded();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The narrow constraint was never deactivated, only passed over, so it takes effect without
  // being activated again.
  EXPECT_RECT(view->frame(), 0, 0, 50, 20);
}

TEST_F(LayoutTest, HigherPriorityWinsAndIntrinsicSizeEntersThroughHuggingAndResistance) {
  auto label = std::make_shared<Label>();
  label->setText("Hello");
  // Turned off so that the label's own frame is not turned into constraints that compete with the
  // ones below.
  label->setTranslatesAutoresizingMaskIntoConstraints(false);
  window->addSubview(label);
  auto squeeze = label->widthAnchor().constraintEqualToConstant(10);
  squeeze->setPriority(700);  // below the default compression resistance
  LayoutConstraint::activate({label->leadingAnchor().constraintEqualTo(window->leadingAnchor()),
                              label->topAnchor().constraintEqualTo(window->topAnchor()), squeeze});
  window->layoutIfNeeded();
  const Size intrinsic = label->intrinsicContentSize();
  EXPECT_RECT(label->frame(), 0, 0, intrinsic.width, intrinsic.height);
  // The squeeze at 700 now outranks the label's resistance of 600, so the width drops to 10. Only
  // the horizontal axis was changed, so the height stays intrinsic.
  label->setContentCompressionResistancePriority(600, LayoutAxis::horizontal);
  window->layoutIfNeeded();
  EXPECT_RECT(label->frame(), 0, 0, 10, intrinsic.height);
}

TEST_F(LayoutTest, SafeAreaBottomPlacement) {
  window->setWindowSafeAreaInsets(EdgeInsets{47, 0, 34, 0});
  auto controller = std::make_shared<ViewController>();
  window->setRootViewController(controller);
  auto root = controller->view();
  auto button = addConstrainedView(root);
  // Y grows downwards, so the constant -8 puts the button's bottom 8 points above the safe area's
  // bottom edge.
  LayoutConstraint::activate({
      button->centerXAnchor().constraintEqualTo(root->centerXAnchor()),
      button->widthAnchor().constraintEqualToConstant(120),
      button->heightAnchor().constraintEqualToConstant(52),
      button->bottomAnchor().constraintEqualTo(root->safeAreaLayoutGuide()->bottomAnchor(), -8),
  });
  window->layoutIfNeeded();
  // Centred in 390: (390 - 120) / 2 = 135. The top works out at 844 - 34 - 8 - 52 = 750.
  EXPECT_RECT(button->frame(), 135, 844 - 34 - 8 - 52, 120, 52);
  // Turned to landscape: still centred, still 8 above the safe area.
  window->setWindowSafeAreaInsets(EdgeInsets{0, 47, 21, 47});
  window->setFrame(Rect{0, 0, 844, 390});
  window->layoutIfNeeded();
  // Both the insets and the window size changed: (844 - 120) / 2 = 362, and 390 - 21 - 8 - 52 =
  // 309.
  EXPECT_RECT(button->frame(), 362, 390 - 21 - 8 - 52, 120, 52);
}

TEST_F(LayoutTest, MultiLineLabelWrapsAtTheWidthItIsGiven) {
  auto label = std::make_shared<Label>();
  label->setText("A title long enough to need a second line in a narrow column");
  label->setNumberOfLines(2);
  label->setTranslatesAutoresizingMaskIntoConstraints(false);
  window->addSubview(label);
  auto below = addConstrainedView(window);
  // The label gets a width but no height, so its height has to come from its text wrapped at 200.
  LayoutConstraint::activate({
      label->leadingAnchor().constraintEqualTo(window->leadingAnchor(), 20),
      label->widthAnchor().constraintEqualToConstant(200),
      label->topAnchor().constraintEqualTo(window->topAnchor(), 20),
      below->topAnchor().constraintEqualTo(label->bottomAnchor(), 12),
      below->leadingAnchor().constraintEqualTo(label->leadingAnchor()),
      below->widthAnchor().constraintEqualToConstant(10),
      below->heightAnchor().constraintEqualToConstant(10),
  });
  window->layoutIfNeeded();
  const double oneLine = TextLayout::make("A", label->font(), -1, 1).size().height;
  const double twoLines = TextLayout::make(label->text(), label->font(), 200, 2).size().height;
  // Guards the next check: if the text fitted on one line, equal heights would prove nothing about
  // wrapping.
  EXPECT_GT(twoLines, 1.5 * oneLine);
  EXPECT_DOUBLE_EQ(label->frame().height(), twoLines);
  // The label starts at 20, so the view below begins at 20, plus the text height, plus the gap of
  // 12.
  EXPECT_DOUBLE_EQ(below->frame().minY(), 20 + twoLines + 12);
}

TEST_F(LayoutTest, ConstraintsOfARemovedViewLeaveWithIt) {
  auto container = addConstrainedView(window);
  auto child = addConstrainedView(container);
  // The container has no size of its own; its four edges are tied to the child, which is fixed at
  // 30 x 20.
  LayoutConstraint::activate({container->leadingAnchor().constraintEqualTo(window->leadingAnchor()),
                              container->topAnchor().constraintEqualTo(window->topAnchor()),
                              child->leadingAnchor().constraintEqualTo(container->leadingAnchor()),
                              child->trailingAnchor().constraintEqualTo(container->trailingAnchor()),
                              child->topAnchor().constraintEqualTo(container->topAnchor()),
                              child->bottomAnchor().constraintEqualTo(container->bottomAnchor()),
                              child->widthAnchor().constraintEqualToConstant(30),
                              child->heightAnchor().constraintEqualToConstant(20)});
  window->layoutIfNeeded();
  EXPECT_RECT(container->frame(), 0, 0, 30, 20);
  child->removeFromSuperview();
  // The four edge constraints were held by the container and went with the child. The window keeps
  // the container's own two, as both of their views are still in the tree.
  EXPECT_TRUE(container->constraints().empty());
  EXPECT_EQ(window->constraints().size(), 2u);
}

TEST_F(LayoutTest, UnrelatedViewsCannotBeConstrained) {
  auto a = std::make_shared<View>();
  auto b = std::make_shared<View>();
  // Creating the constraint is allowed; the common ancestor is looked for only on activation.
  auto constraint = a->widthAnchor().constraintEqualTo(b->widthAnchor());
  testing::internal::CaptureStderr();
  constraint->setActive(true);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no common ancestor"), std::string::npos);
  // A refused activation logs and leaves the constraint inactive, without throwing or aborting.
  EXPECT_FALSE(constraint->isActive());
}

}  // namespace
}  // namespace platform::ui
