#pragma once

#include "Platform/UI/Geometry/Point.h"
#include "Platform/UI/Geometry/Rect.h"
#include "Platform/UI/Graphics/Color.h"

namespace platform::ui {

class Image;
class TextLayout;

// What a view draws its content on, in the view's own coordinates. The renderer provides the
// real one; the view's background, border, corners, alpha and clipping are the renderer's.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void fillRect(const Rect& rect, const Color& color) = 0;
  virtual void drawText(const TextLayout& text, const Point& origin, const Color& color) = 0;
  // A symbol image is drawn in `tint`; a picture is scaled to fill `rect`.
  virtual void drawImage(const Image& image, const Rect& rect, const Color& tint) = 0;
  // Blurs what is already drawn under `rect`.
  virtual void blurBackdrop(const Rect& rect, double radius) = 0;
};

}  // namespace platform::ui
