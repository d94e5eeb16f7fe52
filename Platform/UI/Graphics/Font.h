#pragma once

#include <string>

namespace platform::ui {

enum class FontWeight { regular, semibold, bold };

// The system font at a size and weight. Every system font is DejaVu Sans, with Hangul from Lexi Gulim,
// which DejaVu lacks, so measured text is the same on every machine with the fonts-dejavu-core and
// fonts-lexi-gulim packages.
class Font {
 public:
  static Font systemFont(double size, FontWeight weight = FontWeight::regular) { return Font(size, weight); }
  static Font boldSystemFont(double size) { return Font(size, FontWeight::bold); }

  double pointSize() const { return size_; }
  FontWeight weight() const { return weight_; }
  Font withSize(double size) const { return Font(size, weight_); }
  // The families the text engine asks fontconfig for, in order. The Hangul font is named rather than
  // left to fontconfig's fallback, which would pick whichever such font a machine happens to have.
  static const char* familyName() { return "DejaVu Sans,LexiGulim"; }

  friend bool operator==(const Font&, const Font&) = default;

 private:
  Font(double size, FontWeight weight) : size_(size), weight_(weight) {}
  double size_;
  FontWeight weight_;
};

}  // namespace platform::ui
