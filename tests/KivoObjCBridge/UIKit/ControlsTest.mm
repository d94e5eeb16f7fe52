#include <optional>
#include <string>

#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controls/Label.h"
#import "tests/KivoObjCBridge/UIKit/UIKitTest.h"

namespace {

using kivo::objc::cxxViewOf;
using platform::ui::ControlState;

using ControlsTest = UIKitTest;

TEST_F(ControlsTest, EachControlIsBackedByItsToolkitType) {
  UILabel* label = [[[UILabel alloc] initWithFrame:CGRectMake(1, 2, 3, 4)] autorelease];
  UIButton* button = [[[UIButton alloc] initWithFrame:CGRectZero] autorelease];
  UIImageView* imageView = [[[UIImageView alloc] initWithFrame:CGRectMake(5, 6, 7, 8)] autorelease];
  EXPECT_NE(cxxViewOf<platform::ui::Label>(label), nullptr);
  EXPECT_NE(cxxViewOf<platform::ui::Button>(button), nullptr);
  EXPECT_NE(cxxViewOf<platform::ui::ImageView>(imageView), nullptr);
  // A host may pass any view where a label is expected.
  EXPECT_EQ(cxxViewOf<platform::ui::Label>(imageView), nullptr);
  EXPECT_EQ(cxxViewOf<platform::ui::Label>(nil), nullptr);
  EXPECT_CGRECT(label.frame, 1, 2, 3, 4);
  EXPECT_CGRECT(imageView.frame, 5, 6, 7, 8);
}

TEST_F(ControlsTest, LabelTextCrossesBothWays) {
  UILabel* label = [[[UILabel alloc] initWithFrame:CGRectZero] autorelease];
  auto cxx = cxxViewOf<platform::ui::Label>(label);
  EXPECT_EQ(label.text, nil);

  label.text = @"광고 제목 🎯";
  EXPECT_EQ(cxx->text(), "광고 제목 🎯");
  cxx->setText("Install now");
  EXPECT_OBJC_EQ(label.text, @"Install now");
  label.text = nil;
  EXPECT_EQ(cxx->text(), "");
  EXPECT_EQ(label.text, nil);
}

TEST_F(ControlsTest, ButtonTitlesPerState) {
  UIButton* button = [[[UIButton alloc] initWithFrame:CGRectZero] autorelease];
  auto cxx = cxxViewOf<platform::ui::Button>(button);
  EXPECT_EQ([button titleForState:UIControlStateNormal], nil);

  [button setTitle:@"Install" forState:UIControlStateNormal];
  [button setTitle:@"설치" forState:UIControlStateSelected];
  EXPECT_EQ(cxx->title(ControlState::normal), std::optional<std::string>("Install"));
  EXPECT_EQ(cxx->title(ControlState::selected), std::optional<std::string>("설치"));
  EXPECT_OBJC_EQ([button titleForState:UIControlStateSelected], @"설치");
  EXPECT_OBJC_EQ([button titleForState:UIControlStateHighlighted], @"Install") << "falls back to normal";

  cxx->setTitle("Open", ControlState::disabled);
  EXPECT_OBJC_EQ([button titleForState:UIControlStateDisabled], @"Open");

  // A combination of states has no content of its own here.
  [button setTitle:@"ignored" forState:UIControlStateSelected | UIControlStateHighlighted];
  EXPECT_EQ([button titleForState:UIControlStateSelected | UIControlStateHighlighted], nil);
  EXPECT_EQ(cxx->title(ControlState::highlighted), std::optional<std::string>("Install"));

  [button setTitle:nil forState:UIControlStateSelected];
  EXPECT_OBJC_EQ([button titleForState:UIControlStateSelected], @"Install");
}

}  // namespace
