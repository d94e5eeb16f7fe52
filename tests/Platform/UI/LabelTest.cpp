/*
 * Checks how labels measure, wrap, shrink and draw their text. Expected sizes come either from
 * fixed numbers or from a TextLayout built with the same text, font, width and line limit, so most
 * checks don't depend on exact glyph widths. Drawing is observed through a canvas that records
 * text calls instead of painting, which also shows how a subclass's insets reach the base class.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Graphics/Canvas.h"
#include "tests/Platform/UI/UITestSupport.h"

namespace platform::ui {
namespace {

using LabelTest = UITest;

// What one drawText call received, copied out so that it can be checked after the layout object is
// gone.
struct DrawnText {
  Point origin;
  Size size;
  double fontSize;
  int lines;
  bool truncated;
};

// Stands in for a real canvas: it keeps text calls in order and ignores fills, images and blurs.
class RecordingCanvas : public Canvas {
 public:
  void fillRect(const Rect&, const Color&) override {}
  void drawText(const TextLayout& text, const Point& origin, const Color&) override {
    texts.push_back({origin, text.size(), text.font().pointSize(), text.lineCount(), text.isTruncated()});
  }
  void drawImage(const Image&, const Rect&, const Color&) override {}
  void blurBackdrop(const Rect&, double) override {}
  std::vector<DrawnText> texts;
};

// A label that draws its text inside insets, as a padded pill does.
class InsetLabel : public Label {
 public:
  EdgeInsets insets{4, 8, 4, 8};
  // Only the rectangle is narrowed; alignment and line breaking stay with the base class. The two
  // size overrides add the same insets back, so a view of its intrinsic size leaves the text its
  // full room.
  void drawText(Canvas& canvas, const Rect& rect) const override { Label::drawText(canvas, rect.insetBy(insets)); }
  Size intrinsicContentSize() const override {
    Size size = Label::intrinsicContentSize();
    return {size.width + insets.horizontal(), size.height + insets.vertical()};
  }
  Size sizeThatFits(const Size& size) const override {
    Size fits = Label::sizeThatFits(size);
    return {fits.width + insets.horizontal(), fits.height + insets.vertical()};
  }
};

TEST_F(LabelTest, MeasuresTheSystemFontTheSameEverywhere) {
  // DejaVu Sans at 1 point per pixel, unhinted: these numbers hold on any machine with the font.
  struct Case {
    const char* text;
    Font font;
    Size size;
  };
  for (const auto& c : {Case{"AD", Font::systemFont(10), {15, 12}}, Case{"Hello", Font::systemFont(17), {44, 20}},
                        Case{"Install now", Font::systemFont(12, FontWeight::semibold), {75, 14}},
                        Case{"Close", Font::boldSystemFont(17), {52, 20}}}) {
    // A width of -1 sets no limit, so each text is measured as one full line.
    EXPECT_EQ(TextLayout::make(c.text, c.font, -1, 1).size(), c.size) << c.text;
  }
  // Empty text has no height either, not the height of an empty line.
  EXPECT_EQ(TextLayout::make("", Font::systemFont(17), -1, 1).size(), (Size{0, 0}));
}

TEST_F(LabelTest, IntrinsicSizeFollowsTextFontAndLineLimit) {
  auto label = std::make_shared<Label>();
  EXPECT_EQ(label->intrinsicContentSize(), (Size{0, 0}));
  label->setText("A body text that runs on for a good while, long past one line and two");
  label->setFont(Font::systemFont(14));
  const double lineHeight = TextLayout::make("A", label->font(), -1, 1).size().height;
  // No line limit has been set yet, so the long text still counts as a single line.
  EXPECT_EQ(label->intrinsicContentSize().height, lineHeight);
  label->setNumberOfLines(2);
  label->setPreferredMaxLayoutWidth(150);
  EXPECT_EQ(label->intrinsicContentSize(), TextLayout::make(label->text(), label->font(), 150, 2).size());
  // 1.5 line heights lies between one line and two, which proves the wrap without relying on the
  // exact line spacing. The 2.5 further down separates two lines from three in the same way.
  EXPECT_GT(label->intrinsicContentSize().height, 1.5 * lineHeight);
  EXPECT_LE(label->intrinsicContentSize().width, 150);
  // Zero lifts the line limit, so the text takes as many lines as the width of 150 requires.
  label->setNumberOfLines(0);
  EXPECT_GT(label->intrinsicContentSize().height, 2.5 * lineHeight);
  EXPECT_TRUE(label->textLayout(Rect{0, 0, 150, 200}).lineCount() > 2);
  label->setNumberOfLines(2);
  EXPECT_TRUE(label->textLayout(Rect{0, 0, 150, 200}).isTruncated());
}

TEST_F(LabelTest, ShrinksToFitDownToTheMinimumScaleThenCutsTheTail) {
  auto label = std::make_shared<Label>(Rect{0, 0, 100, 20});
  label->setFont(Font::systemFont(12, FontWeight::semibold));
  label->setAdjustsFontSizeToFitWidth(true);
  label->setMinimumScaleFactor(0.3);
  struct Case {
    const char* text;
    double minSize;
    double maxSize;
    bool truncated;
  };
  // The first text fits and keeps 12 points. The second must shrink to at most 12 × 100 / 133,
  // about 9.02. The third reaches the floor of 12 × 0.3 = 3.6 and is cut there, because it still
  // does not fit.
  for (const auto& c :
       {Case{"Open", 12, 12, false}, Case{"Install the app today", 7, 12 * 100.0 / 133, false},
        Case{"A call to action far too long to fit even at less than a third of its size", 3.6, 3.6, true}}) {
    label->setText(c.text);
    TextLayout layout = label->textLayout(label->bounds());
    // The 1e-9 absorbs floating-point rounding in the scaled size.
    EXPECT_GE(layout.font().pointSize(), c.minSize - 1e-9) << c.text;
    EXPECT_LE(layout.font().pointSize(), c.maxSize + 1e-9) << c.text;
    EXPECT_LE(layout.size().width, 100) << c.text;
    EXPECT_EQ(layout.isTruncated(), c.truncated) << c.text;
  }
  // The intrinsic size is the full-size text's: shrinking happens only when drawing.
  EXPECT_GT(label->intrinsicContentSize().width, 300);
}

TEST_F(LabelTest, SubclassDrawsInsideItsInsetsAndAddsThemToItsSize) {
  auto plain = std::make_shared<Label>();
  auto padded = std::make_shared<InsetLabel>();
  // Both labels get the same text and font, so any difference in size comes from the insets alone.
  for (const auto& label : std::vector<std::shared_ptr<Label>>{plain, padded}) {
    label->setText("Install");
    label->setFont(Font::systemFont(12, FontWeight::semibold));
    label->setTextAlignment(TextAlignment::center);
  }
  const Size text = plain->intrinsicContentSize();
  EXPECT_EQ(padded->intrinsicContentSize(), (Size{text.width + 16, text.height + 8}));
  // The offered 10 x 10 is smaller than the text, yet the result is the full text plus 8 + 8
  // across and 4 + 4 down.
  EXPECT_EQ(padded->sizeThatFits(Size{10, 10}), (Size{text.width + 16, text.height + 8}));
  padded->setFrame(Rect{0, 0, 100, 30});
  RecordingCanvas canvas;
  padded->draw(canvas, padded->bounds());
  // Fatal on failure, because the next check indexes the first entry. Its x is the left edge of
  // the inset rectangle even though the text is centred: horizontal alignment does not show in the
  // origin.
  ASSERT_EQ(canvas.texts.size(), 1u);
  // Drawn in {8, 4, 84, 22}: centred vertically in it.
  EXPECT_EQ(canvas.texts[0].origin, (Point{8, 4 + (22 - text.height) / 2}));
}

}  // namespace
}  // namespace platform::ui
