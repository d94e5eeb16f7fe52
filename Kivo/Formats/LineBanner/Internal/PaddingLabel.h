#pragma once

#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Geometry/EdgeInsets.h"

namespace kivo {

// A label whose text keeps fixed insets from its edges, and whose size includes them.
class PaddingLabel : public platform::ui::Label {
 public:
  explicit PaddingLabel(const platform::ui::Rect& frame = {});

  platform::ui::EdgeInsets textInsets() const { return textInsets_; }
  void setTextInsets(const platform::ui::EdgeInsets& insets);

  void drawText(platform::ui::Canvas& canvas, const platform::ui::Rect& rect) const override;
  platform::ui::Size intrinsicContentSize() const override;
  platform::ui::Size sizeThatFits(const platform::ui::Size& size) const override;

 private:
  platform::ui::EdgeInsets textInsets_{4, 8, 4, 8};
};

}  // namespace kivo
