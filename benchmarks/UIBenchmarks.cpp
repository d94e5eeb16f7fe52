// The UI toolkit: a light-popup-sized card of 50 views laid out and rendered to PNG, against Cairo
// and Pango drawing the same rectangles and text straight onto a surface and encoding it; and how
// building such a card and its first layout grow with its rows.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Runtime/TaskEnvironment.h"
#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Render/ViewRenderer.h"
#include "Platform/UI/Views/Window.h"

namespace {

using namespace platform::ui;

constexpr int kRows = 12;

// A window with a card of rows (badge, icon, title, detail): twelve rows make 50 views in all.
struct Card {
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 360, 640});
  std::shared_ptr<View> card = std::make_shared<View>();

  explicit Card(int rows = kRows) {
    card->setTranslatesAutoresizingMaskIntoConstraints(false);
    card->setBackgroundColor(Color::systemBackground());
    card->layer().cornerRadius = 16;
    card->layer().borderWidth = 1;
    window->addSubview(card);
    ConstraintList constraints{card->leftAnchor().constraintEqualTo(window->leftAnchor(), 20),
                               card->rightAnchor().constraintEqualTo(window->rightAnchor(), -20),
                               card->centerYAnchor().constraintEqualTo(window->centerYAnchor())};
    std::shared_ptr<View> above;
    for (int row = 0; row < rows; ++row) {
      auto badge = add<View>();
      badge->setBackgroundColor(Color::systemRed());
      badge->layer().cornerRadius = 4;
      auto icon = add<View>();
      icon->setBackgroundColor(Color::systemGray3());
      auto title = add<Label>();
      title->setText("Row " + std::to_string(row + 1) + " title");
      title->setFont(Font::boldSystemFont(14));
      auto detail = add<Label>();
      detail->setText("Some detail text");
      detail->setFont(Font::systemFont(11));
      detail->setTextColor(Color::systemGray());
      auto top = above ? above->bottomAnchor() : card->topAnchor();
      ConstraintList rowConstraints{
          icon->topAnchor().constraintEqualTo(top, 12),
          icon->leftAnchor().constraintEqualTo(card->leftAnchor(), 16),
          icon->widthAnchor().constraintEqualToConstant(28),
          icon->heightAnchor().constraintEqualToConstant(28),
          badge->centerYAnchor().constraintEqualTo(icon->centerYAnchor()),
          badge->rightAnchor().constraintEqualTo(card->rightAnchor(), -16),
          badge->widthAnchor().constraintEqualToConstant(8),
          badge->heightAnchor().constraintEqualToConstant(8),
          title->leftAnchor().constraintEqualTo(icon->rightAnchor(), 10),
          title->topAnchor().constraintEqualTo(icon->topAnchor()),
          title->rightAnchor().constraintLessThanOrEqualTo(badge->leftAnchor(), -8),
          detail->leftAnchor().constraintEqualTo(title->leftAnchor()),
          detail->topAnchor().constraintEqualTo(title->bottomAnchor()),
      };
      constraints.insert(constraints.end(), rowConstraints.begin(), rowConstraints.end());
      above = icon;
    }
    constraints.push_back(card->bottomAnchor().constraintEqualTo(above->bottomAnchor(), 12));
    LayoutConstraint::activate(constraints);
  }

  template <class T>
  std::shared_ptr<T> add() {
    auto view = std::make_shared<T>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    card->addSubview(view);
    return view;
  }
};

void BM_CardLayoutAndRender(benchmark::State& state) {
  platform::TaskEnvironment env;
  Card card;
  double width = 360;
  for (auto _ : state) {
    // A new width each time, so every frame is solved again.
    width = width == 360 ? 359 : 360;
    card.window->setFrame(Rect{0, 0, width, 640});
    auto png = ViewRenderer::renderPng(*card.window);
    benchmark::DoNotOptimize(png);
  }
}
BENCHMARK(BM_CardLayoutAndRender)->Unit(benchmark::kMicrosecond);

// A card of as many rows as the argument built into its window and laid out for the first time
// (12 rows: 50 views with the window; 120 rows: 482).
void BM_CardBuildAndLayout(benchmark::State& state) {
  platform::TaskEnvironment env;
  const int rows = int(state.range(0));
  for (auto _ : state) {
    Card card(rows);
    card.window->layoutIfNeeded();
    benchmark::DoNotOptimize(card.card->frame());
  }
  state.counters["views"] = 2 + 4 * rows;
}
BENCHMARK(BM_CardBuildAndLayout)->Arg(12)->Arg(120)->Unit(benchmark::kMicrosecond);

cairo_status_t discardBytes(void* closure, const unsigned char*, unsigned int length) {
  *static_cast<std::size_t*>(closure) += length;
  return CAIRO_STATUS_SUCCESS;
}

// The same picture with the frames known in advance: fill each rectangle, show each text.
void BM_CardLayoutAndRender_Baseline(benchmark::State& state) {
  struct Box {
    Rect frame;
    Color color;
    double radius;
    std::string text;
    Font font = Font::systemFont(11);
  };
  std::vector<Box> boxes;
  {
    platform::TaskEnvironment env;
    Card card;
    card.window->layoutIfNeeded();
    Rect cardFrame = card.card->frame();
    boxes.push_back({cardFrame, Color::systemBackground(), 16, ""});
    for (const auto& view : card.card->subviews()) {
      Rect frame = view->convertRect(view->bounds(), nullptr);
      if (auto label = std::dynamic_pointer_cast<Label>(view)) {
        boxes.push_back({frame, label->textColor(), 0, label->text(), label->font()});
      } else {
        boxes.push_back({frame, *view->backgroundColor(), view->layer().cornerRadius, ""});
      }
    }
  }
  for (auto _ : state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 360, 640);
    cairo_t* cr = cairo_create(surface);
    for (const auto& box : boxes) {
      if (box.text.empty()) {
        cairo_set_source_rgba(cr, box.color.red(), box.color.green(), box.color.blue(), box.color.alpha());
        if (box.radius > 0) {
          cairo_new_sub_path(cr);
          const double r = box.radius, x = box.frame.minX(), y = box.frame.minY();
          const double w = box.frame.width(), h = box.frame.height(), pi = 3.14159265358979;
          cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
          cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
          cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
          cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
          cairo_close_path(cr);
        } else {
          cairo_rectangle(cr, box.frame.minX(), box.frame.minY(), box.frame.width(), box.frame.height());
        }
        cairo_fill(cr);
        continue;
      }
      PangoLayout* layout = pango_cairo_create_layout(cr);
      PangoFontDescription* description = pango_font_description_from_string(Font::familyName());
      pango_font_description_set_absolute_size(description, box.font.pointSize() * PANGO_SCALE);
      pango_layout_set_font_description(layout, description);
      pango_layout_set_text(layout, box.text.c_str(), int(box.text.size()));
      cairo_set_source_rgba(cr, box.color.red(), box.color.green(), box.color.blue(), box.color.alpha());
      cairo_move_to(cr, box.frame.minX(), box.frame.minY());
      pango_cairo_show_layout(cr, layout);
      pango_font_description_free(description);
      g_object_unref(layout);
    }
    cairo_destroy(cr);
    std::size_t written = 0;
    cairo_surface_write_to_png_stream(surface, discardBytes, &written);
    cairo_surface_destroy(surface);
    benchmark::DoNotOptimize(written);
  }
}
BENCHMARK(BM_CardLayoutAndRender_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
