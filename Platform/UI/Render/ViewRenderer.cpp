/*
 * Renders a view tree into an image surface and encodes it as PNG in memory or to a file.
 * renderPng() settles the layout, sizes the surface from the root's bounds and sets a transform
 * from points to pixels, after which drawView() recurses through the tree. The raw Cairo context
 * and the canvas given to the views are the same target, so their output mixes in call order. Each
 * view paints its background, its own content, its subviews and then its border.
 */
#include "Platform/UI/Render/ViewRenderer.h"

#include <cairo.h>

#include <cmath>
#include <fstream>

#include "Platform/UI/Render/CairoCanvas.h"
#include "Platform/UI/Views/View.h"

namespace platform::ui {
namespace {

constexpr const char* kErrorDomain = "PlatformUIRender";
// At four bytes a pixel this allows 256 MiB; 8192 x 8192 is exactly at the limit and still passes.
constexpr double kMaxPixels = 64.0 * 1024 * 1024;

void roundedRect(cairo_t* cr, const Rect& rect, double radius) {
  // More than half the shorter side would make the arcs overlap: a 100 x 20 rectangle asked for 15
  // gets 10.
  radius = std::min(radius, std::min(rect.width(), rect.height()) / 2);
  if (radius <= 0) {
    cairo_rectangle(cr, rect.minX(), rect.minY(), rect.width(), rect.height());
    return;
  }
  const double pi = 3.14159265358979323846;
  // Without this, Cairo would join any current point to the first arc with a line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, rect.maxX() - radius, rect.minY() + radius, radius, -pi / 2, 0);
  cairo_arc(cr, rect.maxX() - radius, rect.maxY() - radius, radius, 0, pi / 2);
  cairo_arc(cr, rect.minX() + radius, rect.maxY() - radius, radius, pi / 2, pi);
  cairo_arc(cr, rect.minX() + radius, rect.minY() + radius, radius, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

// Draws `view` with the context in its bounds coordinates.
void drawView(cairo_t* cr, CairoCanvas& canvas, const View& view) {
  if (view.isHidden() || view.alpha() <= 0) return;
  const Rect bounds = view.bounds();
  const Layer& layer = view.layer();
  // A translucent view is painted opaquely into a group and then blended once. Applying alpha to
  // each piece would let the background show through the subviews.
  const bool group = view.alpha() < 1;
  cairo_save(cr);
  if (group) cairo_push_group(cr);

  if (const auto& background = view.backgroundColor()) {
    roundedRect(cr, bounds, layer.cornerRadius);
    cairo_set_source_rgba(cr, background->red(), background->green(), background->blue(), background->alpha());
    cairo_fill(cr);
  }
  // This inner save limits the clip to the content and subviews; it is undone before the border is
  // stroked.
  cairo_save(cr);
  if (layer.masksToBounds) {
    roundedRect(cr, bounds, layer.cornerRadius);
    cairo_clip(cr);
  }
  view.draw(canvas, bounds);
  for (const auto& child : view.subviews()) {
    cairo_save(cr);
    Rect frame = child->frame();
    Point origin = child->bounds().origin;
    // Puts the child's bounds origin at its frame's corner. A frame at (10, 20) with a bounds
    // origin of (0, 30) moves by (10, -10), which is how scrolled content shifts.
    cairo_translate(cr, frame.minX() - origin.x, frame.minY() - origin.y);
    drawView(cr, canvas, *child);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  if (layer.borderWidth > 0) {
    // The border lies inside the bounds, above the content.
    double half = layer.borderWidth / 2;
    // A stroke straddles its path, so the path moves in by half the width. A border of 2 on a
    // corner radius of 8 follows a radius of 7.
    roundedRect(cr, bounds.insetBy(EdgeInsets{half, half, half, half}), std::max(0.0, layer.cornerRadius - half));
    const Color& color = layer.borderColor;
    cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha());
    cairo_set_line_width(cr, layer.borderWidth);
    cairo_stroke(cr);
  }

  if (group) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, view.alpha());
  }
  cairo_restore(cr);
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<Bytes*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Result<Bytes> ViewRenderer::renderPng(View& view, double scale) {
  view.layoutIfNeeded();
  const Rect bounds = view.bounds();
  const int width = int(std::ceil(bounds.width() * scale));
  const int height = int(std::ceil(bounds.height() * scale));
  // The product is taken as a double because two large ints could overflow.
  if (width <= 0 || height <= 0 || double(width) * height > kMaxPixels) {
    return NSError::make(
        kErrorDomain, 1,
        "Cannot render a view of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  // Brings the top-left of the bounds to pixel (0, 0), even when the bounds origin is not zero.
  cairo_translate(cr, -bounds.minX(), -bounds.minY());
  CairoCanvas canvas(cr);
  drawView(cr, canvas, view);
  cairo_destroy(cr);
  Bytes png;
  cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendBytes, &png);
  // Released before the status is checked, so the failure path does not leak it.
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    return NSError::make(kErrorDomain, 2, std::string("PNG encoding failed: ") + cairo_status_to_string(status));
  }
  return png;
}

Result<void> ViewRenderer::writePng(View& view, const std::string& path, double scale) {
  auto png = renderPng(view, scale);
  // Returning before the file is opened leaves an existing file untouched when rendering fails.
  if (!png) return png.error();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
  out.close();
  // Checked after the close, which flushes and can itself fail. A failed open or write also shows
  // up here.
  if (!out) return NSError::make(kErrorDomain, 3, "Cannot write " + path);
  return Result<void>::success();
}

}  // namespace platform::ui
