#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A decimal number with decimal arithmetic (IEEE 754 decimal128), for money: 1.5 x (1 - 0.3) is
// exactly 1.05. A double enters through its shortest round-trip text, so 0.3 is exactly 0.3.
class Decimal {
 public:
  Decimal();  // zero
  explicit Decimal(int64_t value);
  static Decimal fromDouble(double value);
  // Plain or scientific notation ("1.05", "-2", "1e-3"); nothing for anything else.
  static std::optional<Decimal> fromString(std::string_view text);

  Decimal operator+(const Decimal& other) const;
  Decimal operator-(const Decimal& other) const;
  Decimal operator*(const Decimal& other) const;
  bool operator==(const Decimal& other) const;
  bool operator!=(const Decimal& other) const { return !(*this == other); }
  bool operator<(const Decimal& other) const;

  double toDouble() const;
  // The whole part (toward zero), exact, clamped to the 64-bit range; NaN gives 0.
  int64_t truncatedToInt64() const;
  bool isFinite() const;
  // Plain notation without exponent or trailing fractional zeros: "1.05", "2", "-0.5", "0.0001".
  std::string toPlainString() const;

 private:
  uint64_t low_ = 0;
  uint64_t high_ = 0;
};

}  // namespace platform
