#include "Platform/UI/Controls/Label.h"

#include <algorithm>

#include "Platform/UI/Graphics/Canvas.h"

namespace platform::ui {

Label::Label(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

void Label::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  measured_.reset();
  invalidateIntrinsicContentSize();
}

void Label::setFont(const Font& font) {
  font_ = font;
  measured_.reset();
  invalidateIntrinsicContentSize();
}

void Label::setNumberOfLines(int lines) {
  numberOfLines_ = std::max(lines, 0);
  measured_.reset();
  invalidateIntrinsicContentSize();
}

void Label::setPreferredMaxLayoutWidth(double width) {
  preferredMaxLayoutWidth_ = width;
  invalidateIntrinsicContentSize();
}

Size Label::measure(double maxWidth) const {
  if (text_.empty()) return {0, 0};
  if (measured_ && measured_->first == maxWidth) return measured_->second;
  Size size = TextLayout::make(text_, font_, maxWidth, numberOfLines_, alignment_).size();
  measured_ = std::make_pair(maxWidth, size);
  return size;
}

Size Label::intrinsicContentSize() const {
  double maxWidth = -1;
  if (numberOfLines_ != 1) {
    if (preferredMaxLayoutWidth_ > 0) {
      maxWidth = preferredMaxLayoutWidth_;
    } else if (bounds().width() > 0) {
      maxWidth = bounds().width();
    }
  }
  return measure(maxWidth);
}

Size Label::sizeThatFits(const Size& size) const { return measure(numberOfLines_ == 1 ? -1 : size.width); }

TextLayout Label::textLayout(const Rect& rect) const {
  double width = std::max(rect.width(), 0.0);
  Font font = font_;
  if (adjustsFontSize_ && numberOfLines_ == 1 && !text_.empty()) {
    double natural = TextLayout::make(text_, font_, -1, 1, alignment_).size().width;
    if (natural > width) {
      const double minimum = std::clamp(minimumScaleFactor_, 0.0, 1.0);
      double scale = std::max(minimum, natural > 0 ? width / natural : 1.0);
      // Rounding up to whole points can leave the text a hair too wide: step down until it fits.
      for (int step = 0; step < 20 && scale > minimum; ++step) {
        if (TextLayout::make(text_, font_.withSize(font_.pointSize() * scale), -1, 1, alignment_).size().width <=
            width) {
          break;
        }
        scale = std::max(minimum, scale * 0.98);
      }
      font = font_.withSize(font_.pointSize() * scale);
    }
  }
  return TextLayout::make(text_, font, width, numberOfLines_, alignment_);
}

void Label::drawText(Canvas& canvas, const Rect& rect) const {
  if (text_.empty()) return;
  TextLayout layout = textLayout(rect);
  double y = rect.minY() + (rect.height() - layout.size().height) / 2;
  canvas.drawText(layout, Point{rect.minX(), y}, textColor_);
}

void Label::draw(Canvas& canvas, const Rect&) const { drawText(canvas, bounds()); }

}  // namespace platform::ui
