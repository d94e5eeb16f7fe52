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
  // Meeting edges or corners is no intersection: the shared area must be positive.
  bool intersects(const Rect& other) const { return !intersection(other).isEmpty(); }
  Rect intersection(const Rect& other) const {
    double x0 = std::max(minX(), other.minX());
    double y0 = std::max(minY(), other.minY());
    double x1 = std::min(maxX(), other.maxX());
    double y1 = std::min(maxY(), other.maxY());
    if (x1 <= x0 || y1 <= y0) return Rect{};
    return Rect{x0, y0, x1 - x0, y1 - y0};
  }
  Rect offsetBy(double dx, double dy) const { return Rect{origin.x + dx, origin.y + dy, size.width, size.height}; }
  Rect insetBy(const EdgeInsets& insets) const {
    return Rect{origin.x + insets.left, origin.y + insets.top, size.width - insets.horizontal(),
                size.height - insets.vertical()};
  }
};

}  // namespace platform::ui
