/*
 * Builds Pango layouts, measures them and paints them through Cairo. make() sets the font, text,
 * alignment and limits before it asks for the extents, because those settings decide the size and
 * line count stored in the result. show() then paints the stored layout without laying it out
 * again. Copies of a result share one Pango object through the handle, which is released with the
 * last of them.
 */
#include "Platform/UI/Graphics/TextLayout.h"

#include <pango/pangocairo.h>

#include <cmath>

namespace platform::ui {

// Owns one reference to the layout. Copying a Handle would give that reference back twice, so it
// is passed around by shared pointer.
struct TextLayout::Handle {
  PangoLayout* layout = nullptr;
  ~Handle() {
    if (layout) g_object_unref(layout);
  }
};

namespace {

// One context for every layout: fixed resolution (1 point = 1 pixel) and no hinting, so sizes
// scale linearly with the font size and agree between machines.
PangoContext* sharedContext() {
  // Built on first use and kept for the life of the process. The font map can be released early
  // because the context holds its own reference to it.
  static PangoContext* context = [] {
    PangoFontMap* fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap), 72.0);
    PangoContext* made = pango_font_map_create_context(fontMap);
    g_object_unref(fontMap);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(made, options);
    cairo_font_options_destroy(options);
    // Rounding glyph positions to whole pixels would stop widths from growing in proportion to the
    // font size.
    pango_context_set_round_glyph_positions(made, FALSE);
    return made;
  }();
  return context;
}

PangoWeight pangoWeight(FontWeight weight) {
  switch (weight) {
    case FontWeight::regular:
      return PANGO_WEIGHT_NORMAL;
    case FontWeight::semibold:
      return PANGO_WEIGHT_SEMIBOLD;
    case FontWeight::bold:
      return PANGO_WEIGHT_BOLD;
  }
  return PANGO_WEIGHT_NORMAL;
}

PangoAlignment pangoAlignment(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::center:
      return PANGO_ALIGN_CENTER;
    case TextAlignment::right:
      return PANGO_ALIGN_RIGHT;
    case TextAlignment::natural:
    case TextAlignment::left:
      return PANGO_ALIGN_LEFT;
  }
  return PANGO_ALIGN_LEFT;
}

}  // namespace

TextLayout::TextLayout(std::shared_ptr<Handle> handle, Font font, double layoutWidth)
    : handle_(std::move(handle)), font_(font), layoutWidth_(layoutWidth) {}

TextLayout TextLayout::make(const std::string& text, const Font& font, double maxWidth, int numberOfLines,
                            TextAlignment alignment) {
  auto handle = std::make_shared<Handle>();
  handle->layout = pango_layout_new(sharedContext());
  PangoLayout* layout = handle->layout;

  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family_static(description, Font::familyName());
  pango_font_description_set_weight(description, pangoWeight(font.weight()));
  // Pango units are 1/1024 of a pixel here, so 17 points become 17408.
  pango_font_description_set_absolute_size(description, font.pointSize() * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);

  pango_layout_set_text(layout, text.c_str(), int(text.size()));
  pango_layout_set_alignment(layout, pangoAlignment(alignment));
  // Newlines then no longer start a paragraph, so two short paragraphs stay on one line.
  if (numberOfLines == 1) pango_layout_set_single_paragraph_mode(layout, TRUE);
  if (maxWidth >= 0) {
    pango_layout_set_width(layout, int(std::floor(maxWidth * PANGO_SCALE)));
    // Breaks between words, and inside a word when it is too long for a line of its own.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    if (numberOfLines > 0) {
      // A negative height is a count of lines rather than a distance, and Pango heeds it only when
      // a width and an ellipsize mode are set.
      pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
      pango_layout_set_height(layout, -numberOfLines);
    }
  }

  TextLayout result(handle, font, maxWidth);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  result.lineCount_ = pango_layout_get_line_count(layout);
  result.truncated_ = pango_layout_is_ellipsized(layout) || (pango_layout_is_wrapped(layout) && numberOfLines == 1);
  // Pango gives even an empty layout the height of a line, so the zero size has to be set by hand.
  // Otherwise 10240 units measure 10 points and 10241 measure 11.
  if (text.empty()) {
    result.size_ = Size{0, 0};
  } else {
    // Alignment inside a width moves the box, not its size.
    result.size_ = Size{std::ceil(double(logical.width) / PANGO_SCALE - 1e-6),
                        std::ceil(double(logical.height) / PANGO_SCALE - 1e-6)};
  }
  return result;
}

void TextLayout::show(_cairo* cr, const Point& origin, const Color& color) const {
  cairo_save(cr);
  cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha());
  cairo_move_to(cr, origin.x, origin.y);
  pango_cairo_show_layout(cr, handle_->layout);
  cairo_restore(cr);
}

}  // namespace platform::ui
