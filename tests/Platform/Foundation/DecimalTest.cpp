#include <gtest/gtest.h>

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

}  // namespace
}  // namespace platform
