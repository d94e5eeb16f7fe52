#pragma once

#include <algorithm>

#include "Platform/UI/Geometry/EdgeInsets.h"
#include "Platform/UI/Geometry/Point.h"
#include "Platform/UI/Geometry/Size.h"

namespace platform::ui {

struct Rect {
  Point origin;
  Size size;

  Rect() = default;
  Rect(Point origin, Size size) : origin(origin), size(size) {}
  Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}

  friend bool operator==(const Rect&, const Rect&) = default;

  double minX() const { return origin.x; }
  double minY() const { return origin.y; }
  double maxX() const { return origin.x + size.width; }
  double maxY() const { return origin.y + size.height; }
  double midX() const { return origin.x + size.width / 2; }
  double midY() const { return origin.y + size.height / 2; }
  double width() const { return size.width; }
  double height() const { return size.height; }
  bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

  bool contains(const Point& p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
  // Two rectangles intersect unless they lie apart: meeting at an edge or a corner counts, and so
  // does a rectangle of no size inside or on the edge of the other (a view placed before layout
  // gives it a size still meets its window).
  bool intersects(const Rect& other) const {
    return std::max(minX(), other.minX()) <= std::min(maxX(), other.maxX()) &&
           std::max(minY(), other.minY()) <= std::min(maxY(), other.maxY());
  }
  // The shared part, of no size where they only meet; an empty Rect{} where they lie apart.
  Rect intersection(const Rect& other) const {
    if (!intersects(other)) return Rect{};
    const double x0 = std::max(minX(), other.minX());
    const double y0 = std::max(minY(), other.minY());
    return Rect{x0, y0, std::min(maxX(), other.maxX()) - x0, std::min(maxY(), other.maxY()) - y0};
  }
  Rect offsetBy(double dx, double dy) const { return Rect{origin.x + dx, origin.y + dy, size.width, size.height}; }
  Rect insetBy(const EdgeInsets& insets) const {
    return Rect{origin.x + insets.left, origin.y + insets.top, size.width - insets.horizontal(),
                size.height - insets.vertical()};
  }
};

}  // namespace platform::ui
