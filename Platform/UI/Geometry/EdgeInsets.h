#pragma once

namespace platform::ui {

struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;

  friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
  double horizontal() const { return left + right; }
  double vertical() const { return top + bottom; }
};

}  // namespace platform::ui
