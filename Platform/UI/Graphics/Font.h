#pragma once

#include <string>

namespace platform::ui {

enum class FontWeight { regular, semibold, bold };

// The system font at a size and weight. Every system font is DejaVu Sans, so measured text is the
// same on every machine with the fonts-dejavu-core package.
class Font {
 public:
  static Font systemFont(double size, FontWeight weight = FontWeight::regular) { return Font(size, weight); }
  static Font boldSystemFont(double size) { return Font(size, FontWeight::bold); }

  double pointSize() const { return size_; }
  FontWeight weight() const { return weight_; }
  Font withSize(double size) const { return Font(size, weight_); }
  // The family name the text engine asks fontconfig for.
  static const char* familyName() { return "DejaVu Sans"; }

  friend bool operator==(const Font&, const Font&) = default;

 private:
  Font(double size, FontWeight weight) : size_(size), weight_(weight) {}
  double size_;
  FontWeight weight_;
};

}  // namespace platform::ui
