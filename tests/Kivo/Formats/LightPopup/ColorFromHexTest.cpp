#include <gtest/gtest.h>

#include <string>

#include "Kivo/Formats/LightPopup/Internal/ColorFromHex.h"

namespace kivo {
namespace {

using platform::ui::Color;

TEST(ColorFromHexTest, ReadsTheLowTwentyFourBitsOfTheLeadingHexDigits) {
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
