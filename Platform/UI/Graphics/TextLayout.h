#pragma once

#include <memory>
#include <string>

#include "Platform/UI/Geometry/Point.h"
#include "Platform/UI/Geometry/Size.h"
#include "Platform/UI/Graphics/Color.h"
#include "Platform/UI/Graphics/Font.h"
#include "Platform/UI/Graphics/TextAlignment.h"

struct _cairo;

namespace platform::ui {

// Text laid out by Pango in the system font: wrapped at a width, at most a number of lines, the
// tail of the last line cut with an ellipsis when the text does not fit. Measuring and drawing use
// the same layout, so what is measured is what is drawn. Main thread only.
class TextLayout {
 public:
  // maxWidth < 0: no limit (one line per paragraph). numberOfLines 0: as many as needed.
  static TextLayout make(const std::string& text, const Font& font, double maxWidth, int numberOfLines,
                         TextAlignment alignment = TextAlignment::natural);

  // The size of the laid-out text, rounded up to whole points.
  Size size() const { return size_; }
  int lineCount() const { return lineCount_; }
  const Font& font() const { return font_; }
  bool isTruncated() const { return truncated_; }
  // The width the text was laid out in (aligned within), or < 0 for none.
  double layoutWidth() const { return layoutWidth_; }

  // Draws with the top-left of the layout box at `origin`.
  void show(_cairo* cr, const Point& origin, const Color& color) const;

  struct Handle;

 private:
  TextLayout(std::shared_ptr<Handle> handle, Font font, double layoutWidth);
  std::shared_ptr<Handle> handle_;
  Font font_;
  double layoutWidth_;
  Size size_;
  int lineCount_ = 0;
  bool truncated_ = false;
};

}  // namespace platform::ui
