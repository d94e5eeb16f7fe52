#include <gtest/gtest.h>

#include <string>

#include "Kivo/Formats/LightPopup/Internal/ColorFromHex.h"

namespace kivo {
namespace {

using platform::ui::Color;

TEST(ColorFromHexTest, ReadsTheNumberAsThePlatformsScannerDoesAndKeepsItsLowTwentyFourBits) {
  struct Case {
    std::string text;
    Color expected;
  };
  const Case cases[] = {
      {"#3E434F", Color::fromRgb255(62, 67, 79)},
      {"#121416", Color::fromRgb255(18, 20, 22)},
      {"3E434F", Color::fromRgb255(62, 67, 79)},
      {"  \n3e434f\t ", Color::fromRgb255(62, 67, 79)},
      {"#3E434Fzz", Color::fromRgb255(62, 67, 79)},
      // As the platform's scanner reads a number: white space after the "#", and a "0x" prefix.
      {"# 3E434F", Color::fromRgb255(62, 67, 79)},
      {"#\n\t3E434F", Color::fromRgb255(62, 67, 79)},
      {"#\u00a03E434F", Color::fromRgb255(62, 67, 79)},
      {"#0x3E434F", Color::fromRgb255(62, 67, 79)},
      {"0X3e434f", Color::fromRgb255(62, 67, 79)},
      {"# 0x3E434F", Color::fromRgb255(62, 67, 79)},
      // A "0x" without a digit after it is the number 0.
      {"#0x", Color::black()},
      {"#0xZZ", Color::black()},
      {"#0x 3E434F", Color::black()},
      {"#x3E434F", Color::black()},
      {"#FF", Color::fromRgb255(0, 0, 255)},
      // Only the low 24 bits count, however long the value.
      {"#AB3E434F", Color::fromRgb255(62, 67, 79)},
      {"#FFFFFFFFFFFFFFFFFFFF3E434F", Color::fromRgb255(62, 67, 79)},
      // No digits: black, never a failure.
      {"", Color::black()},
      {"#", Color::black()},
      {"##3E434F", Color::black()},
      {"red", Color::black()},
      {"#\xff\xfe", Color::black()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(colorFromHex(c.text), c.expected) << c.text;
    EXPECT_EQ(colorFromHex(c.text).alpha(), 1.0) << c.text;
  }
}

}  // namespace
}  // namespace kivo
