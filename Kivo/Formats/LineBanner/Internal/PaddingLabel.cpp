#include "Kivo/Formats/LineBanner/Internal/PaddingLabel.h"

namespace kivo {

namespace ui = platform::ui;

PaddingLabel::PaddingLabel(const ui::Rect& frame) : ui::Label(frame) {}

void PaddingLabel::setTextInsets(const ui::EdgeInsets& insets) {
  textInsets_ = insets;
  invalidateIntrinsicContentSize();
}

void PaddingLabel::drawText(ui::Canvas& canvas, const ui::Rect& rect) const {
  ui::Label::drawText(canvas, rect.insetBy(textInsets_));
}

ui::Size PaddingLabel::intrinsicContentSize() const {
  const ui::Size size = ui::Label::intrinsicContentSize();
  return {size.width + textInsets_.horizontal(), size.height + textInsets_.vertical()};
}

ui::Size PaddingLabel::sizeThatFits(const ui::Size& size) const {
  const ui::Size fitting = ui::Label::sizeThatFits(size);
  return {fitting.width + textInsets_.horizontal(), fitting.height + textInsets_.vertical()};
}

}  // namespace kivo
