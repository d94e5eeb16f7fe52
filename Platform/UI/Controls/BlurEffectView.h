#pragma once

#include "Platform/UI/Views/View.h"

namespace platform::ui {

// A backdrop that blurs what lies beneath it and washes it with the material's tint. The style is
// the platform's blur style number; 6 is the system's ultra-thin material.
class BlurEffectView : public View {
 public:
  explicit BlurEffectView(int style);

  int style() const { return style_; }
  // How strongly the style blurs (a radius in points) and washes the backdrop.
  double blurRadius() const;
  Color tint() const;

  void draw(Canvas& canvas, const Rect& rect) const override;

 private:
  int style_;
};

}  // namespace platform::ui
