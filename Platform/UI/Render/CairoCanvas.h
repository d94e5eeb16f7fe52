#pragma once

#include "Platform/UI/Graphics/Canvas.h"

struct _cairo;

namespace platform::ui {

// A Canvas over a Cairo context whose target is an image surface.
class CairoCanvas final : public Canvas {
 public:
  explicit CairoCanvas(_cairo* cr) : cr_(cr) {}

  void fillRect(const Rect& rect, const Color& color) override;
  void drawText(const TextLayout& text, const Point& origin, const Color& color) override;
  void drawImage(const Image& image, const Rect& rect, const Color& tint) override;
  // A three-pass box blur (close to a Gaussian) of the target's pixels under the rectangle.
  void blurBackdrop(const Rect& rect, double radius) override;

 private:
  _cairo* cr_;
};

}  // namespace platform::ui
