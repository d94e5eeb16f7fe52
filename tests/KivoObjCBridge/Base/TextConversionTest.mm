#include <string>

#import "KivoObjCBridge/Base/Internal/TextConversion.h"
#import "tests/KivoObjCBridge/ObjCTest.h"

namespace {

using namespace kivo::objc;

class TextConversionTest : public ObjCTest {};

TEST_F(TextConversionTest, WellFormedTextCrossesUnchangedBothWays) {
  const struct {
    std::string utf8;
    NSString* string;
    NSUInteger length;
  } cases[] = {
      {"", @"", 0},
      {"user-7", @"user-7", 6},
      {"광고 없음", @"광고 없음", 5},
      {"🚀 SDK", @"🚀 SDK", 6},  // the rocket is two UTF-16 units
      {std::string("a\0b", 3), [NSString stringWithFormat:@"a%Cb", (unichar)0], 3},
  };
  for (const auto& c : cases) {
    NSString* made = makeNSString(c.utf8);
    EXPECT_OBJC_EQ(made, c.string);
    EXPECT_EQ(made.length, c.length) << c.utf8;
    EXPECT_EQ(makeStdString(c.string), c.utf8);
  }
}

TEST_F(TextConversionTest, AbsentAndNilMeetEachOther) {
  EXPECT_EQ(makeNSStringOrNil(std::optional<std::string>()), nil);
  EXPECT_OBJC_EQ(makeNSStringOrNil(std::optional<std::string>("")), @"");
  EXPECT_EQ(makeOptionalStdString(nil), std::nullopt);
  EXPECT_EQ(makeOptionalStdString(@""), std::optional<std::string>(""));
  EXPECT_EQ(makeStdString(nil), "");
}

// Foundation gives nil for such text; a present value must not come out absent.
TEST_F(TextConversionTest, IllFormedTextKeepsTheRestWithReplacementCharacters) {
  NSString* fromBadUtf8 = makeNSString(std::string("ab\xFF") + "cd");
  EXPECT_OBJC_EQ(fromBadUtf8, ([NSString stringWithFormat:@"ab%Ccd", (unichar)0xFFFD]));

  // Formatting makes such a string where the character initialisers refuse to.
  NSString* withLoneSurrogates =
      [NSString stringWithFormat:@"x%Cy%C%C", (unichar)0xD83D, (unichar)0xDE80, (unichar)0xD83D];
  ASSERT_EQ(withLoneSurrogates.length, 5u);
  EXPECT_EQ(makeStdString(withLoneSurrogates), "x\xEF\xBF\xBDy\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
