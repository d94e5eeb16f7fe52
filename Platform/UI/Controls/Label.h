#pragma once

#include <optional>
#include <string>

#include "Platform/UI/Graphics/Color.h"
#include "Platform/UI/Graphics/Font.h"
#include "Platform/UI/Graphics/TextAlignment.h"
#include "Platform/UI/Graphics/TextLayout.h"
#include "Platform/UI/Views/View.h"

namespace platform::ui {

// Read-only text: measured and drawn with the same layout. Takes no touches by default.
class Label : public View {
 public:
  explicit Label(const Rect& frame = {});

  const std::string& text() const { return text_; }
  void setText(std::string text);
  Color textColor() const { return textColor_; }
  void setTextColor(const Color& color) { textColor_ = color; }
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  // 0: as many lines as the text needs.
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
  // One-line text too wide for the label is drawn smaller, down to minimumScaleFactor of the
  // font size, before its tail is cut.
  bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
  void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSize_ = adjusts; }
  double minimumScaleFactor() const { return minimumScaleFactor_; }
  void setMinimumScaleFactor(double factor) { minimumScaleFactor_ = factor; }
  // The width multi-line text wraps at for its intrinsic size; 0: the label's current width.
  double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
  void setPreferredMaxLayoutWidth(double width);

  // The text as it is drawn in `rect`: font size after shrinking, lines, truncation.
  TextLayout textLayout(const Rect& rect) const;
  // Draws the text vertically centred in `rect`; a subclass may draw in another rectangle.
  virtual void drawText(Canvas& canvas, const Rect& rect) const;

  void draw(Canvas& canvas, const Rect& rect) const override;
  Size intrinsicContentSize() const override;
  Size sizeThatFits(const Size& size) const override;

 private:
  Size measure(double maxWidth) const;

  std::string text_;
  Color textColor_ = Color::label();
  Font font_ = Font::systemFont(17);
  int numberOfLines_ = 1;
  TextAlignment alignment_ = TextAlignment::natural;
  bool adjustsFontSize_ = false;
  double minimumScaleFactor_ = 0;
  double preferredMaxLayoutWidth_ = 0;
  // Layout passes ask for the same size again and again.
  mutable std::optional<std::pair<double, Size>> measured_;
};

}  // namespace platform::ui
