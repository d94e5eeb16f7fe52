#pragma once

namespace platform::ui {

// An sRGB colour with straight (not premultiplied) alpha, components in 0...1. The named system
// colours are their light-appearance values.
class Color {
 public:
  constexpr Color() = default;
  constexpr Color(double red, double green, double blue, double alpha = 1.0)
      : red_(red), green_(green), blue_(blue), alpha_(alpha) {}
  static constexpr Color white(double white, double alpha = 1.0) { return Color(white, white, white, alpha); }
  static Color fromRgb255(int red, int green, int blue, double alpha = 1.0) {
    return Color(red / 255.0, green / 255.0, blue / 255.0, alpha);
  }

  double red() const { return red_; }
  double green() const { return green_; }
  double blue() const { return blue_; }
  double alpha() const { return alpha_; }
  Color withAlphaComponent(double alpha) const { return Color(red_, green_, blue_, alpha); }

  friend bool operator==(const Color&, const Color&) = default;

  static Color clear() { return Color(0, 0, 0, 0); }
  static Color white() { return Color(1, 1, 1); }
  static Color black() { return Color(0, 0, 0); }
  static Color label() { return Color(0, 0, 0); }
  static Color systemBackground() { return Color(1, 1, 1); }
  static Color secondarySystemBackground() { return fromRgb255(242, 242, 247); }
  static Color systemGroupedBackground() { return fromRgb255(242, 242, 247); }
  static Color secondarySystemGroupedBackground() { return Color(1, 1, 1); }
  static Color systemGray() { return fromRgb255(142, 142, 147); }
  static Color systemGray3() { return fromRgb255(199, 199, 204); }
  static Color systemRed() { return fromRgb255(255, 59, 48); }
  // The default tint of views and controls.
  static Color systemBlue() { return fromRgb255(0, 122, 255); }

 private:
  double red_ = 0;
  double green_ = 0;
  double blue_ = 0;
  double alpha_ = 0;
};

}  // namespace platform::ui
