/*
 * Paints rectangles, text and images through a Cairo context, and blurs what is already painted by
 * rewriting the target's pixels. Painting follows the context's transform, while the blur converts
 * its rectangle to pixels itself and works on the surface memory. The blur sees just what was
 * painted before it, so it has to run before the content that lies on top. The context is borrowed
 * and must outlive the canvas.
 */
#include "Platform/UI/Render/CairoCanvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Platform/UI/Graphics/Image.h"
#include "Platform/UI/Graphics/TextLayout.h"

namespace platform::ui {
namespace {

void setColor(cairo_t* cr, const Color& color) {
  cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha());
}

// One box-blur pass over `count` premultiplied pixels spaced `step` words apart.
void boxBlurLine(std::uint32_t* start, int count, int step, int radius, std::vector<std::uint32_t>& scratch) {
  // Averages are taken from this copy, since the line is overwritten in place and later windows
  // still need the old values. The buffer is passed in so that its memory is reused from line to
  // line.
  scratch.resize(std::size_t(count));
  for (int i = 0; i < count; ++i) scratch[std::size_t(i)] = start[std::size_t(i) * std::size_t(step)];
  for (int channel = 0; channel < 4; ++channel) {
    const int shift = channel * 8;
    // Positions past either end repeat the end pixel, so edges do not fade towards transparent.
    // This needs a count of at least 1.
    auto value = [&](int i) { return int((scratch[std::size_t(std::clamp(i, 0, count - 1))] >> shift) & 0xff); };
    int sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += value(i);
    const int window = 2 * radius + 1;
    // The sum slides along by adding the pixel that enters and dropping the one that leaves, so
    // the cost does not depend on the radius. With radius 1, the values 0, 0, 90, 0 become 0, 30,
    // 30, 30.
    for (int i = 0; i < count; ++i) {
      std::uint32_t& out = start[std::size_t(i) * std::size_t(step)];
      std::uint32_t average = std::uint32_t((sum + window / 2) / window);
      out = (out & ~(0xffu << shift)) | (average << shift);
      sum += value(i + radius + 1) - value(i - radius);
    }
  }
}

}  // namespace

void CairoCanvas::fillRect(const Rect& rect, const Color& color) {
  setColor(cr_, color);
  cairo_rectangle(cr_, rect.minX(), rect.minY(), rect.width(), rect.height());
  cairo_fill(cr_);
}

void CairoCanvas::drawText(const TextLayout& text, const Point& origin, const Color& color) {
  text.show(cr_, origin, color);
}

void CairoCanvas::drawImage(const Image& image, const Rect& rect, const Color& tint) {
  if (rect.isEmpty()) return;
  cairo_save(cr_);
  if (image.isSymbol()) {
    // xmark: two strokes corner to corner, in the tint colour.
    double inset = rect.width() * 0.2;
    setColor(cr_, tint);
    // A 20 wide rectangle gets a 2.4 wide stroke and a 5 wide one gets 1, because 0.6 would be too
    // faint.
    cairo_set_line_width(cr_, std::max(1.0, rect.width() * 0.12));
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr_, rect.minX() + inset, rect.minY() + inset);
    cairo_line_to(cr_, rect.maxX() - inset, rect.maxY() - inset);
    cairo_move_to(cr_, rect.maxX() - inset, rect.minY() + inset);
    cairo_line_to(cr_, rect.minX() + inset, rect.maxY() - inset);
    cairo_stroke(cr_);
    cairo_restore(cr_);
    return;
  }
  const int width = image.pixelWidth();
  const int height = image.pixelHeight();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Rows are copied one at a time because Cairo may pad them, so the stride can exceed width * 4.
  // The words need no conversion: Image already stores them as this format expects.
  for (int row = 0; row < height; ++row) {
    std::memcpy(data + std::size_t(row) * std::size_t(stride), image.pixels().data() + std::size_t(row) * width,
                std::size_t(width) * 4);
  }
  cairo_surface_mark_dirty(surface);
  // The clip is set in the caller's units, before the scaling, and keeps filtered edges inside the
  // rectangle. A 40 pixel wide image in a 20 wide rectangle is then scaled by 0.5.
  cairo_rectangle(cr_, rect.minX(), rect.minY(), rect.width(), rect.height());
  cairo_clip(cr_);
  cairo_translate(cr_, rect.minX(), rect.minY());
  cairo_scale(cr_, rect.width() / width, rect.height() / height);
  cairo_set_source_surface(cr_, surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
  cairo_paint(cr_);
  // Gives up this function's reference. The context's source pattern holds another until the
  // restore.
  cairo_surface_destroy(surface);
  cairo_restore(cr_);
}

void CairoCanvas::blurBackdrop(const Rect& rect, double radius) {
  cairo_surface_t* target = cairo_get_group_target(cr_);
  // Other kinds of surface offer no pixel memory to work on, so the backdrop stays sharp there.
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return;
  double x0 = rect.minX(), y0 = rect.minY(), x1 = rect.maxX(), y1 = rect.maxY();
  cairo_user_to_device(cr_, &x0, &y0);
  cairo_user_to_device(cr_, &x1, &y1);
  double deviceOffsetX = 0, deviceOffsetY = 0;
  cairo_surface_get_device_offset(target, &deviceOffsetX, &deviceOffsetY);
  const int surfaceWidth = cairo_image_surface_get_width(target);
  const int surfaceHeight = cairo_image_surface_get_height(target);
  const int left = std::clamp(int(std::floor(std::min(x0, x1) - deviceOffsetX)), 0, surfaceWidth);
  const int top = std::clamp(int(std::floor(std::min(y0, y1) - deviceOffsetY)), 0, surfaceHeight);
  const int right = std::clamp(int(std::ceil(std::max(x0, x1) - deviceOffsetX)), 0, surfaceWidth);
  const int bottom = std::clamp(int(std::ceil(std::max(y0, y1) - deviceOffsetY)), 0, surfaceHeight);
  // Clamping makes the edges of a rectangle outside the surface coincide, so that case ends here
  // too.
  if (right - left < 2 || bottom - top < 2) return;
  // Turns the radius from points into pixels. At 2 pixels per point a radius of 20 is 40 pixels,
  // which gives a box radius of 13 and a window of 27 pixels.
  double pixelsPerPoint = std::hypot(x1 - x0, 0) / std::max(rect.width(), 1e-9);
  // Three box passes of this radius come close to a Gaussian of the given radius.
  const int boxRadius = std::max(1, int(std::lround(radius * pixelsPerPoint / 3)));

  cairo_surface_flush(target);
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target));
  const int strideWords = cairo_image_surface_get_stride(target) / 4;
  std::vector<std::uint32_t> scratch;
  // A box blur splits into rows and then columns, which is far cheaper than averaging squares.
  // Columns use the same routine, stepping a whole row of words at a time.
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = top; y < bottom; ++y) {
      boxBlurLine(data + std::size_t(y) * std::size_t(strideWords) + std::size_t(left), right - left, 1, boxRadius,
                  scratch);
    }
    for (int x = left; x < right; ++x) {
      boxBlurLine(data + std::size_t(top) * std::size_t(strideWords) + std::size_t(x), bottom - top, strideWords,
                  boxRadius, scratch);
    }
  }
  cairo_surface_mark_dirty(target);
}

}  // namespace platform::ui
