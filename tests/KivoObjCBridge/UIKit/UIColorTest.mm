#include <optional>
#include <vector>

#import "KivoObjCBridge/UIKit/Internal/UIColorInternal.h"
#import "tests/KivoObjCBridge/UIKit/UIKitTest.h"

namespace {

using kivo::objc::cxxColorOf;
using platform::ui::Color;

using UIColorTest = UIKitTest;

TEST_F(UIColorTest, NamedColoursAreTheToolkitsOwn) {
  struct Case {
    UIColor* color;
    Color expected;
  };
  const std::vector<Case> cases = {
      {UIColor.clearColor, Color::clear()},
      {UIColor.whiteColor, Color::white()},
      {UIColor.labelColor, Color::label()},
      {UIColor.systemRedColor, Color::systemRed()},
      {UIColor.systemGroupedBackgroundColor, Color::systemGroupedBackground()},
      {UIColor.secondarySystemBackgroundColor, Color::secondarySystemBackground()},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cxxColorOf(cases[i].color), cases[i].expected) << i;
  EXPECT_EQ(cxxColorOf([[[UIColor alloc] init] autorelease]), Color::clear());
  EXPECT_EQ(cxxColorOf(nil), std::nullopt);
}

TEST_F(UIColorTest, ComponentsAlphaVariantsAndEquality) {
  UIColor* background = [UIColor.secondarySystemBackgroundColor colorWithAlphaComponent:0.32];
  CGFloat red = -1, green = -1, blue = -1, alpha = -1;
  EXPECT_TRUE([background getRed:&red green:&green blue:&blue alpha:&alpha]);
  EXPECT_DOUBLE_EQ(red, 242 / 255.0);
  EXPECT_DOUBLE_EQ(green, 242 / 255.0);
  EXPECT_DOUBLE_EQ(blue, 247 / 255.0);
  EXPECT_DOUBLE_EQ(alpha, 0.32);
  EXPECT_TRUE([background getRed:nullptr green:nullptr blue:nullptr alpha:&alpha]);
  EXPECT_EQ(cxxColorOf(UIColor.secondarySystemBackgroundColor)->alpha(), 1.0) << "the original is unchanged";

  UIColor* same = [UIColor colorWithRed:242 / 255.0 green:242 / 255.0 blue:247 / 255.0 alpha:0.32];
  EXPECT_OBJC_EQ(background, same);
  EXPECT_EQ(background.hash, same.hash);
  EXPECT_FALSE([background isEqual:UIColor.secondarySystemBackgroundColor]);
  EXPECT_FALSE([background isEqual:@"a string"]);

  const Color custom(0.1, 0.2, 0.3, 0.4);
  EXPECT_EQ(cxxColorOf(kivo::objc::makeUIColor(custom)), custom);
}

}  // namespace
