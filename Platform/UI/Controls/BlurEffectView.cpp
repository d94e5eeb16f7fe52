#include "Platform/UI/Controls/BlurEffectView.h"

#include "Platform/UI/Graphics/Canvas.h"

namespace platform::ui {
namespace {

struct Material {
  int style;
  double radius;
  Color tint;
};

// Light appearance. The thinner the material, the less it washes out what is behind it.
constexpr Material kMaterials[] = {
    {0, 20, Color::white(0.97, 0.8)},   // extra light
    {1, 20, Color::white(0.97, 0.6)},   // light
    {2, 20, Color::white(0.11, 0.73)},  // dark
    {4, 20, Color::white(0.97, 0.5)},   // regular
    {5, 20, Color::white(0.97, 0.7)},   // prominent
    {6, 15, Color::white(0.97, 0.3)},   // system ultra-thin material
    {7, 20, Color::white(0.97, 0.45)},  // system thin material
    {8, 25, Color::white(0.97, 0.6)},   // system material
    {9, 30, Color::white(0.97, 0.75)},  // system thick material
    {10, 25, Color::white(0.97, 0.7)},  // system chrome material
};

const Material& material(int style) {
  for (const auto& entry : kMaterials) {
    if (entry.style == style) return entry;
  }
  return kMaterials[3];
}

}  // namespace

BlurEffectView::BlurEffectView(int style) : style_(style) {}

double BlurEffectView::blurRadius() const { return material(style_).radius; }

Color BlurEffectView::tint() const { return material(style_).tint; }

void BlurEffectView::draw(Canvas& canvas, const Rect&) const {
  canvas.blurBackdrop(bounds(), blurRadius());
  canvas.fillRect(bounds(), tint());
}

}  // namespace platform::ui
