/*
 * Checks a label that keeps insets around its text, both in the size it asks for and in what it
 * draws. The tests call draw() directly with a canvas that records text instead of painting it.
 * Expected sizes come from a plain label with the same font and text, so they hold whatever the
 * font measures.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Kivo/Formats/LineBanner/Internal/PaddingLabel.h"
#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Graphics/Canvas.h"
#include "Platform/UI/Graphics/Font.h"
#include "Platform/UI/Graphics/TextLayout.h"

namespace kivo {
namespace {

namespace ui = platform::ui;

// Fills, images and blurs are ignored, so a background drawn by the label does not count as an
// entry.
class RecordingCanvas : public ui::Canvas {
 public:
  struct Text {
    ui::Point origin;
    ui::Size size;
    double fontSize;
    bool truncated;
  };
  void fillRect(const ui::Rect&, const ui::Color&) override {}
  void drawText(const ui::TextLayout& text, const ui::Point& origin, const ui::Color&) override {
    // The layout is only borrowed for the call, so the values to compare are copied out.
    texts.push_back({origin, text.size(), text.font().pointSize(), text.isTruncated()});
  }
  void drawImage(const ui::Image&, const ui::Rect&, const ui::Color&) override {}
  void blurBackdrop(const ui::Rect&, double) override {}
  std::vector<Text> texts;
};

ui::Size plainSize(const std::string& text, const ui::Font& font) {
  const auto plain = std::make_shared<ui::Label>();
  plain->setFont(font);
  plain->setText(text);
  return plain->intrinsicContentSize();
}

TEST(PaddingLabelTest, SizesIncludeTheInsetsAndTheTextIsDrawnInsideThem) {
  const auto font = ui::Font::systemFont(12, ui::FontWeight::semibold);
  auto labelPointer = std::make_shared<PaddingLabel>();
  PaddingLabel& label = *labelPointer;
  EXPECT_EQ(label.textInsets(), (ui::EdgeInsets{4, 8, 4, 8}));
  label.setFont(font);
  label.setText("Install");
  const ui::Size text = plainSize("Install", font);
  EXPECT_EQ(label.intrinsicContentSize(), (ui::Size{text.width + 16, text.height + 8}));
  EXPECT_EQ(label.sizeThatFits(ui::Size{500, 500}), (ui::Size{text.width + 16, text.height + 8}));
  // Four different insets expose swapped sides: left and right add 2 + 4 = 6 to the width, top and
  // bottom 1 + 3 = 4 to the height.
  label.setTextInsets(ui::EdgeInsets{1, 2, 3, 4});
  EXPECT_EQ(label.intrinsicContentSize(), (ui::Size{text.width + 6, text.height + 4}));

  label.setTextInsets(ui::EdgeInsets{4, 8, 4, 8});
  // Exactly the text's width plus the insets, so the text fits at its full 12 points.
  label.setFrame(ui::Rect{0, 0, text.width + 16, 40});
  RecordingCanvas canvas;
  label.draw(canvas, label.bounds());
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0].origin.x, 8);
  EXPECT_EQ(canvas.texts[0].fontSize, 12);
  EXPECT_FALSE(canvas.texts[0].truncated);
}

TEST(PaddingLabelTest, ALongTextShrinksToThirtyPercentWithinTheInsetsBeforeItIsCut) {
  const auto font = ui::Font::systemFont(12, ui::FontWeight::semibold);
  auto labelPointer = std::make_shared<PaddingLabel>();
  PaddingLabel& label = *labelPointer;
  label.setFont(font);
  label.setAdjustsFontSizeToFitWidth(true);
  label.setMinimumScaleFactor(0.3);
  label.setText("Download now");
  const double natural = plainSize("Download now", font).width;

  struct Case {
    double textWidth;  // the room inside the insets
    double fontSize;
    bool truncated;
  };
  // Half the room halves the font from 12 to 6. A tenth would need 1.2, below the floor of 12 *
  // 0.3 = 3.6, so the font stops there and the text is cut.
  const Case cases[] = {
      {natural, 12, false},
      {natural * 0.5, 6, false},
      {natural * 0.1, 12 * 0.3, true},
  };
  for (const auto& c : cases) {
    // The default insets take 8 on each side, so adding 16 leaves exactly textWidth for the text.
    label.setFrame(ui::Rect{0, 0, c.textWidth + 16, 24});
    RecordingCanvas canvas;
    label.draw(canvas, label.bounds());
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_NEAR(canvas.texts[0].fontSize, c.fontSize, c.fontSize * 0.05) << c.textWidth;
    EXPECT_EQ(canvas.texts[0].truncated, c.truncated) << c.textWidth;
    EXPECT_LE(canvas.texts[0].size.width, c.textWidth + 0.5) << c.textWidth;
  }
}

}  // namespace
}  // namespace kivo
