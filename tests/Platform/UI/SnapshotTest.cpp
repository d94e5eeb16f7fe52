/*
 * Renders two complete screens and compares them with stored reference images. Each test builds a
 * view tree, connects it with constraints and passes the root to matchesSnapshot with the name of
 * its reference. Sizes, colours and texts are fixed in the code, so changing one of them means the
 * reference image has to change too. The fixture supplies the small helpers that create, attach
 * and pin views.
 */
#include <gtest/gtest.h>

#include "Platform/UI/Controls/BlurEffectView.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Controls/StackView.h"
#include "Platform/UI/Render/ViewRenderer.h"
#include "tests/Platform/UI/UITestSupport.h"

namespace platform::ui {
namespace {

class SnapshotTest : public UITest {
 protected:
  // Sets a size of its own for the window, because the reference image depends on it.
  SnapshotTest() { window->setFrame(Rect{0, 0, 360, 640}); }

  // Builds a view of the given type, passes the remaining arguments to its constructor and
  // attaches it to the parent. Autoresizing constraints are switched off first, so only the
  // constraints written in the test place the view. The concrete type is returned, so callers can
  // use its setters directly.
  template <class T, class... Args>
  std::shared_ptr<T> add(const std::shared_ptr<View>& parent, Args&&... args) {
    auto view = std::make_shared<T>(std::forward<Args>(args)...);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    parent->addSubview(view);
    return view;
  }
  // Ties all four edges together, so the view follows the other's size. Both must already share an
  // ancestor, so add the view before pinning it.
  void pin(const std::shared_ptr<View>& view, const std::shared_ptr<View>& to) {
    LayoutConstraint::activate({view->leadingAnchor().constraintEqualTo(to->leadingAnchor()),
                                view->trailingAnchor().constraintEqualTo(to->trailingAnchor()),
                                view->topAnchor().constraintEqualTo(to->topAnchor()),
                                view->bottomAnchor().constraintEqualTo(to->bottomAnchor())});
  }
  // Makes the icon without an image file: an orange square with a white dot is rendered to PNG and
  // decoded again, so the snapshot also runs through the encoder and decoder.
  std::shared_ptr<const Image> gradientIcon() {
    auto swatch = std::make_shared<View>(Rect{0, 0, 40, 40});
    swatch->setBackgroundColor(Color::fromRgb255(255, 149, 0));
    auto dot = std::make_shared<View>(Rect{10, 10, 20, 20});
    dot->setBackgroundColor(Color::white());
    // Half of the dot's side of 20, which turns the square into a circle.
    dot->layer().cornerRadius = 10;
    swatch->addSubview(dot);
    return *Image::fromData(*ViewRenderer::renderPng(*swatch));
  }
};

// A popup card over a blurred, dimmed screen: every kind of drawing the renderer does.
TEST_F(SnapshotTest, CardOverBlurredBackdrop) {
  window->setWindowSafeAreaInsets(EdgeInsets{20, 0, 20, 0});
  window->setBackgroundColor(Color::white());
  // Six stripes of height 50 start at 40, 140 and so on up to 540, blue first and then alternating
  // with red. Their hard edges make the blur visible, and the last one ends at 590, inside the
  // window's 640.
  for (int i = 0; i < 6; ++i) {
    auto stripe = std::make_shared<View>(Rect{0, 40.0 + 100 * i, 360, 50});
    stripe->setBackgroundColor(i % 2 ? Color::systemRed() : Color::systemBlue());
    window->addSubview(stripe);
  }
  // Order decides what covers what: the stripes come first, then the dimmed and blurred backdrop,
  // and the card and close button last, so those two stay sharp.
  auto backdrop = add<View>(window);
  backdrop->setBackgroundColor(Color::fromRgb255(0x12, 0x14, 0x16, 0.3));
  pin(backdrop, window);
  auto blur = add<BlurEffectView>(backdrop, 6);
  blur->setUserInteractionEnabled(false);
  pin(blur, backdrop);

  auto card = add<View>(window);
  card->setBackgroundColor(Color::systemBackground());
  card->layer().cornerRadius = 16;
  card->layer().borderWidth = 1;
  card->layer().borderColor = Color::fromRgb255(0x3E, 0x43, 0x4F);
  // Cuts the card's content at its rounded corners.
  card->setClipsToBounds(true);
  auto media = add<View>(card);
  media->setBackgroundColor(Color::systemGray3());
  auto mark = add<Label>(card);
  mark->setText("AD");
  mark->setFont(Font::boldSystemFont(14));
  mark->setTextAlignment(TextAlignment::center);
  // Half transparent, so the media colour shows through. The mark is added after the media view
  // and therefore lies on top of it.
  mark->setBackgroundColor(Color::black().withAlphaComponent(0.5));
  mark->setTextColor(Color::white());
  auto icon = add<ImageView>(card, gradientIcon());
  icon->layer().cornerRadius = 4;
  icon->setClipsToBounds(true);
  auto title = add<Label>(card);
  title->setText("A headline that takes two lines in the card");
  title->setFont(Font::boldSystemFont(18));
  title->setNumberOfLines(2);
  auto body = add<Label>(card);
  body->setText("The body text says a little more about the ad, and is cut after its second line if it runs on.");
  body->setFont(Font::systemFont(14));
  body->setTextColor(Color::systemGray());
  body->setNumberOfLines(2);
  auto action = add<Label>(card);
  action->setText("Install now");
  action->setFont(Font::boldSystemFont(17));
  action->setTextAlignment(TextAlignment::center);
  action->setTextColor(Color::white());
  action->setBackgroundColor(Color::systemBlue());
  action->layer().cornerRadius = 12;
  action->setClipsToBounds(true);
  // Applies to the whole label, text included, so the snapshot covers group opacity together with
  // rounded clipping.
  action->setAlpha(0.9);
  auto close = add<Button>(window);
  close->setImage(Image::systemImage("xmark"), ControlState::normal);
  close->setTitle("Close", ControlState::normal);
  close->setTitleColor(Color::white(), ControlState::normal);
  close->setTintColor(Color::white());
  close->titleLabel()->setFont(Font::boldSystemFont(17));
  // The right inset of the image and the left inset of the title keep the cross and the word
  // apart.
  close->setImageEdgeInsets(EdgeInsets{0, 0, 0, 4});
  close->setTitleEdgeInsets(EdgeInsets{0, 4, 0, 0});
  close->setBackgroundColor(Color::black().withAlphaComponent(0.6));
  // Half of the height of 52 set below, which gives the button fully round ends.
  close->layer().cornerRadius = 26;

  // The card's height is not given. It follows from the chain of media, icon and title, body and
  // action between its top and bottom edges. The card is 360 - 40 = 320 wide, so the media is 280
  // wide and 0.6 × 280 = 168 high. The labels' heights come from their text, and the centred card
  // grows evenly up and down when they do.
  LayoutConstraint::activate({
      card->centerYAnchor().constraintEqualTo(window->centerYAnchor()),
      card->leftAnchor().constraintEqualTo(window->leftAnchor(), 20),
      card->rightAnchor().constraintEqualTo(window->rightAnchor(), -20),
      media->topAnchor().constraintEqualTo(card->topAnchor(), 20),
      media->leftAnchor().constraintEqualTo(card->leftAnchor(), 20),
      media->rightAnchor().constraintEqualTo(card->rightAnchor(), -20),
      media->heightAnchor().constraintEqualTo(media->widthAnchor(), 0.6, 0),
      mark->topAnchor().constraintEqualTo(media->topAnchor()),
      mark->leftAnchor().constraintEqualTo(media->leftAnchor()),
      mark->widthAnchor().constraintEqualToConstant(36),
      mark->heightAnchor().constraintEqualToConstant(24),
      icon->topAnchor().constraintEqualTo(media->bottomAnchor(), 20),
      icon->leftAnchor().constraintEqualTo(card->leftAnchor(), 20),
      icon->widthAnchor().constraintEqualToConstant(40),
      icon->heightAnchor().constraintEqualToConstant(40),
      title->leftAnchor().constraintEqualTo(icon->rightAnchor(), 12),
      title->topAnchor().constraintEqualTo(icon->topAnchor()),
      title->rightAnchor().constraintEqualTo(card->rightAnchor(), -20),
      title->heightAnchor().constraintGreaterThanOrEqualToConstant(20),
      body->topAnchor().constraintEqualTo(title->bottomAnchor(), 12),
      body->leftAnchor().constraintEqualTo(title->leftAnchor()),
      body->rightAnchor().constraintEqualTo(title->rightAnchor()),
      action->topAnchor().constraintEqualTo(body->bottomAnchor(), 24),
      action->leftAnchor().constraintEqualTo(card->leftAnchor(), 20),
      action->rightAnchor().constraintEqualTo(card->rightAnchor(), -20),
      action->heightAnchor().constraintEqualToConstant(52),
      action->bottomAnchor().constraintEqualTo(card->bottomAnchor(), -20),
      close->centerXAnchor().constraintEqualTo(window->centerXAnchor()),
      close->widthAnchor().constraintEqualToConstant(120),
      close->heightAnchor().constraintEqualToConstant(52),
      close->bottomAnchor().constraintEqualTo(window->safeAreaLayoutGuide()->bottomAnchor(), -8),
  });
  EXPECT_TRUE(matchesSnapshot(*window, KIVO_UI_SNAPSHOT_DIR, "card_over_blurred_backdrop"));
  // The mark is a child of the card, not of the media view, so its bounds are converted before
  // comparing. Nothing here asks for layout, so this check has to come after the snapshot, which
  // lays the tree out.
  EXPECT_RECT(mark->convertRect(mark->bounds(), media.get()), 0, 0, 36, 24);
}

// One line of mark, title, divider and call to action, centred in a banner-sized row.
TEST_F(SnapshotTest, LineOfStackedViews) {
  // This row is not placed in the window; it is rendered as a root of its own with this fixed
  // frame.
  auto row = std::make_shared<View>(Rect{0, 0, 360, 50});
  row->setBackgroundColor(Color::systemBackground());
  auto stack = add<StackView>(row);
  stack->setAlignment(StackAlignment::center);
  stack->setDistribution(StackDistribution::fillProportionally);
  stack->setSpacing(4);
  auto mark = std::make_shared<Button>();
  mark->setTitle("AD", ControlState::normal);
  mark->setTitleColor(Color::label(), ControlState::normal);
  mark->titleLabel()->setFont(Font::systemFont(10));
  mark->setBackgroundColor(Color::systemGray3().withAlphaComponent(0.3));
  // Adds 5 points at the sides and 3 above and below the small title, so the rounded background
  // does not touch the letters.
  mark->setContentEdgeInsets(EdgeInsets{3, 5, 3, 5});
  mark->layer().cornerRadius = 10;
  mark->setClipsToBounds(true);
  auto title = std::make_shared<Label>();
  title->setText("The ad's one-line title");
  title->setFont(Font::systemFont(12));
  // A plain view has no content to take a size from, so the 1 x 12 of this line comes from the
  // constraints below.
  auto divider = std::make_shared<View>();
  divider->setBackgroundColor(Color::systemGray().withAlphaComponent(0.8));
  auto action = std::make_shared<Label>();
  action->setText("Learn more");
  action->setFont(Font::systemFont(12, FontWeight::semibold));
  action->setTextAlignment(TextAlignment::center);
  action->setBackgroundColor(Color::secondarySystemBackground().withAlphaComponent(0.5));
  action->layer().cornerRadius = 8;
  action->setClipsToBounds(true);
  for (const auto& view : std::vector<std::shared_ptr<View>>{mark, title, divider, action}) {
    stack->addArrangedSubview(view);
  }
  // The divider gets a gap of 10 of its own, while the other gaps keep the general spacing of 4.
  stack->setCustomSpacing(10, divider);
  // The two inequalities keep 20 points free on each side, so the stack is at most 360 - 40 = 320
  // wide. Within that it may be narrower, and the centre constraints then place it in the middle
  // of the row.
  LayoutConstraint::activate({
      mark->widthAnchor().constraintEqualToConstant(30),
      divider->widthAnchor().constraintEqualToConstant(1),
      divider->heightAnchor().constraintEqualToConstant(12),
      stack->leadingAnchor().constraintGreaterThanOrEqualTo(row->leadingAnchor(), 20),
      stack->trailingAnchor().constraintLessThanOrEqualTo(row->trailingAnchor(), -20),
      stack->centerXAnchor().constraintEqualTo(row->centerXAnchor()),
      stack->centerYAnchor().constraintEqualTo(row->centerYAnchor()),
  });
  EXPECT_TRUE(matchesSnapshot(*row, KIVO_UI_SNAPSHOT_DIR, "line_of_stacked_views"));
}

}  // namespace
}  // namespace platform::ui
