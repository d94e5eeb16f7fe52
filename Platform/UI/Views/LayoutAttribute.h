#pragma once

namespace platform::ui {

// Left to right only: leading is left and trailing is right.
enum class LayoutAttribute { left, right, top, bottom, leading, trailing, width, height, centerX, centerY, none };

enum class LayoutRelation { lessThanOrEqual, equal, greaterThanOrEqual };

enum class LayoutAxis { horizontal, vertical };

// Priorities 1...1000; 1000 must hold.
struct LayoutPriority {
  static constexpr double required = 1000;
  static constexpr double defaultHigh = 750;
  static constexpr double defaultLow = 250;
};

}  // namespace platform::ui
