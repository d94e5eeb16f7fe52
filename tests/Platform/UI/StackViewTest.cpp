#include <gtest/gtest.h>

#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Controls/StackView.h"
#include "tests/Platform/UI/UITestSupport.h"

namespace platform::ui {
namespace {

class StackViewTest : public UITest {
 protected:
  std::shared_ptr<Label> label(const std::string& text) {
    auto made = std::make_shared<Label>();
    made->setText(text);
    made->setFont(Font::systemFont(12));
    return made;
  }
  double widthOf(const std::shared_ptr<Label>& view) { return view->intrinsicContentSize().width; }

  std::shared_ptr<StackView> stack = std::make_shared<StackView>();
};

TEST_F(StackViewTest, FillProportionallyWithCustomSpacingCentredInARow) {
  auto row = std::make_shared<View>(Rect{0, 100, 390, 50});
  window->addSubview(row);
  stack->setTranslatesAutoresizingMaskIntoConstraints(false);
  stack->setAxis(LayoutAxis::horizontal);
  stack->setAlignment(StackAlignment::center);
  stack->setDistribution(StackDistribution::fillProportionally);
  stack->setSpacing(4);
  row->addSubview(stack);
  auto title = label("Title");
  auto divider = std::make_shared<View>();
  auto action = label("Install");
  stack->addArrangedSubview(title);
  stack->addArrangedSubview(divider);
  stack->addArrangedSubview(action);
  stack->setCustomSpacing(10, divider);
  auto trailing = stack->trailingAnchor().constraintLessThanOrEqualTo(row->trailingAnchor(), -20);
  LayoutConstraint::activate({
      divider->widthAnchor().constraintEqualToConstant(1),
      divider->heightAnchor().constraintEqualToConstant(12),
      stack->leadingAnchor().constraintGreaterThanOrEqualTo(row->leadingAnchor(), 20),
      trailing,
      stack->centerXAnchor().constraintEqualTo(row->centerXAnchor()),
      stack->centerYAnchor().constraintEqualTo(row->centerYAnchor()),
  });
  window->layoutIfNeeded();
  EXPECT_EQ(stack->customSpacing(divider), 10);
  EXPECT_EQ(stack->customSpacing(title), StackView::useDefaultSpacing);

  // Room enough: every view at its own size, the stack as long as they are.
  const double t = widthOf(title), a = widthOf(action), h = title->intrinsicContentSize().height;
  const double length = t + 4 + 1 + 10 + a;
  EXPECT_RECT(stack->frame(), (390 - length) / 2, 25 - h / 2, length, h);
  EXPECT_RECT(title->frame(), 0, 0, t, h);
  EXPECT_RECT(divider->frame(), t + 4, h / 2 - 6, 1, 12);
  EXPECT_RECT(action->frame(), t + 4 + 1 + 10, 0, a, h);

  // Too little room: the views shrink in proportion to their sizes, the divider keeps its own.
  row->setFrame(Rect{0, 100, 40 + length - 20, 50});
  window->layoutIfNeeded();
  const double share = (length - 20 - 15) / (t + a);
  EXPECT_RECT(stack->frame(), 20, 25 - h / 2, length - 20, h);
  EXPECT_NEAR(title->frame().width(), t * share, 0.01);
  EXPECT_NEAR(action->frame().width(), a * share, 0.01);
  EXPECT_NEAR(action->frame().minX(), t * share + 15, 0.01);

  // A hidden view takes no room, and neither does the spacing after it.
  row->setFrame(Rect{0, 100, 390, 50});
  divider->setHidden(true);
  window->layoutIfNeeded();
  EXPECT_RECT(stack->frame(), (390 - (t + 4 + a)) / 2, 25 - h / 2, t + 4 + a, h);
  EXPECT_RECT(action->frame(), t + 4, 0, a, h);
}

TEST_F(StackViewTest, VerticalFillEquallyFillsTheStack) {
  stack->setFrame(Rect{0, 0, 100, 200});
  window->addSubview(stack);
  stack->setAxis(LayoutAxis::vertical);
  stack->setDistribution(StackDistribution::fillEqually);
  stack->setSpacing(10);
  auto first = label("One");
  auto second = label("Two, a longer one");
  stack->addArrangedSubview(first);
  stack->addArrangedSubview(second);
  window->layoutIfNeeded();
  EXPECT_RECT(first->frame(), 0, 0, 100, 95);
  EXPECT_RECT(second->frame(), 0, 105, 100, 95);
  stack->removeArrangedSubview(first);
  window->layoutIfNeeded();
  EXPECT_EQ(first->superview(), stack);  // still a subview, no longer arranged
  EXPECT_RECT(second->frame(), 0, 0, 100, 200);
}

}  // namespace
}  // namespace platform::ui
