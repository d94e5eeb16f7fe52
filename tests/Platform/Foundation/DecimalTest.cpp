#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Platform/Foundation/Decimal.h"

namespace platform {
namespace {

TEST(DecimalTest, ArithmeticIsDecimalNotBinary) {
  const Decimal amount = Decimal::fromDouble(1.5);
  const Decimal fee = Decimal::fromDouble(0.3);
  const Decimal net = amount * (Decimal(1) - fee);
  EXPECT_EQ(net, *Decimal::fromString("1.05"));
  EXPECT_EQ(net.toPlainString(), "1.05");
  EXPECT_EQ((Decimal::fromDouble(0.1) + Decimal::fromDouble(0.2)).toPlainString(), "0.3");
  EXPECT_NE(0.1 + 0.2, 0.3);  // what a double would have given
}

TEST(DecimalTest, PlainNotationTable) {
  struct Case {
    double in;
    const char* out;
  };
  for (const Case& c :
       {Case{2, "2"}, Case{-0.5, "-0.5"}, Case{1e-4, "0.0001"}, Case{1234500, "1234500"}, Case{0, "0"}, Case{-0.0, "0"},
        Case{1e21, "1000000000000000000000"}, Case{0.000123, "0.000123"}, Case{85.5, "85.5"}}) {
    EXPECT_EQ(Decimal::fromDouble(c.in).toPlainString(), c.out) << c.in;
  }
  EXPECT_EQ((Decimal::fromDouble(2) * (Decimal(1) - Decimal())).toPlainString(), "2");
  EXPECT_EQ((*Decimal::fromString("1.50")).toPlainString(), "1.5");
}

TEST(DecimalTest, ParsingIsStrict) {
  for (const char* good : {"1", "-1.25", "+3", "1e-3", ".5", "5."}) EXPECT_TRUE(Decimal::fromString(good)) << good;
  for (const char* bad : {"", "abc", "1.2.3", "1e", "NaN", "inf", " 1", "1 ", "--1"}) {
    EXPECT_FALSE(Decimal::fromString(bad)) << bad;
  }
}

TEST(DecimalTest, ConvertsBackToDoubleAndCompares) {
  EXPECT_DOUBLE_EQ(Decimal::fromDouble(0.3).toDouble(), 0.3);
  EXPECT_LT(Decimal::fromDouble(0.3), Decimal::fromDouble(0.31));
  EXPECT_EQ(Decimal::fromDouble(std::numeric_limits<double>::infinity()), Decimal());
}

TEST(DecimalTest, TruncatesToItsWholePartExactlyWithinTheInt64Range) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    const char* in;
    int64_t out;
  };
  for (const Case& c :
       {Case{"2.99999999999999999999", 2}, Case{"-2.99999999999999999999", -2}, Case{"0.5", 0}, Case{"-0.5", 0},
        Case{"1e-30", 0}, Case{"9007199254740993", 9007199254740993}, Case{"-9007199254740993", -9007199254740993},
        Case{"9223372036854775807", kMax}, Case{"9223372036854775807.9", kMax}, Case{"9223372036854775808", kMax},
        Case{"-9223372036854775808", kMin}, Case{"-9223372036854775808.5", kMin}, Case{"-9223372036854775809", kMin},
        Case{"1e30", kMax}, Case{"-1e30", kMin}}) {
    EXPECT_EQ(Decimal::fromString(c.in)->truncatedToInt64(), c.out) << c.in;
  }
  const Decimal huge = *Decimal::fromString("1e6144");
  const Decimal infinity = huge * huge;
  EXPECT_EQ(infinity.truncatedToInt64(), kMax);
  EXPECT_EQ((Decimal() - infinity).truncatedToInt64(), kMin);
  EXPECT_EQ((infinity - infinity).truncatedToInt64(), 0);  // NaN
}

}  // namespace
}  // namespace platform
