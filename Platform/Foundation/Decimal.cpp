/*
 * Wraps the Intel decimal128 library, keeping each number as two 64-bit halves that are
 * reassembled into the library's type for each operation. Text is checked against a strict grammar
 * before the library parses it, and doubles take the same way in through their shortest text.
 * Results go back to callers as a clamped integer, a double or plain text. Library status flags
 * are local to each call, so operations share no state.
 */
#include "Platform/Foundation/Decimal.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

// These must precede the library headers, which read them to declare the functions: arguments by
// value, with rounding mode and status flags passed as parameters. They have to agree with how the
// library was built, or the calls would not match its functions.
#define DECIMAL_CALL_BY_REFERENCE 0
#define DECIMAL_GLOBAL_ROUNDING 0
#define DECIMAL_GLOBAL_EXCEPTION_FLAGS 0
extern "C" {
#include <bid_conf.h>
#include <bid_functions.h>
}

namespace platform {
namespace {
constexpr _IDEC_round kRounding = BID_ROUNDING_TO_NEAREST;

// The index constants follow the machine's byte order, so the halves are not addressed as 0 and 1
// directly.
BID_UINT128 toBid(uint64_t low, uint64_t high) {
  BID_UINT128 v;
  v.w[BID_LOW_128W] = low;
  v.w[BID_HIGH_128W] = high;
  return v;
}

// Digits beyond the 34 that decimal128 holds are rounded, which does not clear ok; only an invalid
// operation or a non-finite result does.
BID_UINT128 parse(const std::string& text, bool* ok) {
  _IDEC_flags flags = 0;
  BID_UINT128 v = bid128_from_string(const_cast<char*>(text.c_str()), kRounding, &flags);
  *ok = !(flags & BID_INVALID_EXCEPTION) && bid128_isFinite(v);
  return v;
}

// Keeps out words such as "inf" and "nan", which the library itself would parse. "1." and ".5"
// pass because one digit on either side of the point is enough; ".", "1e" and text with spaces do
// not.
bool validNumberText(std::string_view text) {
  // [sign] digits [. digits] [e [sign] digits], with at least one digit in the mantissa.
  size_t i = 0, n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == n;
}
}  // namespace

// Reads private fields, so it can be used only inside members of Decimal.
#define BID_OF(d) toBid((d).low_, (d).high_)

Decimal::Decimal() : Decimal(int64_t{0}) {}

Decimal::Decimal(int64_t value) {
  BID_UINT128 v = bid128_from_int64(value);
  low_ = v.w[BID_LOW_128W];
  high_ = v.w[BID_HIGH_128W];
}

Decimal Decimal::fromDouble(double value) {
  // Infinities and NaN have no decimal text that fromString takes, so they become zero.
  if (!std::isfinite(value)) return Decimal();
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest round trip
  if (ec != std::errc()) return Decimal();
  return fromString(std::string_view(buffer, end - buffer)).value_or(Decimal());
}

std::optional<Decimal> Decimal::fromString(std::string_view text) {
  if (!validNumberText(text)) return std::nullopt;
  bool ok = false;
  BID_UINT128 v = parse(std::string(text), &ok);
  // Well-formed text can still fail here: "1e7000" fits the grammar but is too large for
  // decimal128 and becomes infinite.
  if (!ok) return std::nullopt;
  Decimal d;
  d.low_ = v.w[BID_LOW_128W];
  d.high_ = v.w[BID_HIGH_128W];
  return d;
}

// The flags are dropped, so an inexact result is rounded silently to 34 digits and an overflow
// shows only through isFinite().
#define DECIMAL_BINARY_OP(op, fn)                                        \
  Decimal Decimal::operator op(const Decimal& other) const {             \
    _IDEC_flags flags = 0;                                               \
    BID_UINT128 r = fn(BID_OF(*this), BID_OF(other), kRounding, &flags); \
    Decimal d;                                                           \
    d.low_ = r.w[BID_LOW_128W];                                          \
    d.high_ = r.w[BID_HIGH_128W];                                        \
    return d;                                                            \
  }
DECIMAL_BINARY_OP(+, bid128_add)
DECIMAL_BINARY_OP(-, bid128_sub)
DECIMAL_BINARY_OP(*, bid128_mul)
#undef DECIMAL_BINARY_OP

bool Decimal::operator==(const Decimal& other) const {
  _IDEC_flags flags = 0;
  // Compares values, not bits, so 1.0 equals 1.00 although their halves differ. A NaN is unequal
  // even to itself.
  return bid128_quiet_equal(BID_OF(*this), BID_OF(other), &flags) != 0;
}

bool Decimal::operator<(const Decimal& other) const {
  _IDEC_flags flags = 0;
  return bid128_quiet_less(BID_OF(*this), BID_OF(other), &flags) != 0;
}

double Decimal::toDouble() const {
  _IDEC_flags flags = 0;
  return bid128_to_binary64(BID_OF(*this), kRounding, &flags);
}

int64_t Decimal::truncatedToInt64() const {
  _IDEC_flags flags = 0;
  const BID_UINT128 value = BID_OF(*this);
  // NaN has to be tested first: both range comparisons below are false for it, so it would reach
  // the conversion.
  if (bid128_isNaN(value)) return 0;
  // The limits have 19 digits and are therefore exact as decimals. Clamping comes before the
  // conversion, which has no usable result outside the range; infinities are caught here too.
  if (*this < Decimal(std::numeric_limits<int64_t>::min())) return std::numeric_limits<int64_t>::min();
  if (Decimal(std::numeric_limits<int64_t>::max()) < *this) return std::numeric_limits<int64_t>::max();
  return bid128_to_int64_int(value, &flags);
}

bool Decimal::isFinite() const { return bid128_isFinite(BID_OF(*this)) != 0; }

std::string Decimal::toPlainString() const {
  // Infinities also come out as "NaN".
  if (!isFinite()) return "NaN";
  // The library writes "[+-]<digits>E<exponent>"; spell it out without the exponent.
  char raw[128] = {};
  _IDEC_flags flags = 0;
  bid128_to_string(raw, BID_OF(*this), &flags);
  std::string_view text(raw);
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  const size_t e = text.find('E');
  std::string digits(text.substr(0, e));
  int exponent = 0;
  // std::from_chars does not accept a leading plus, so it is stepped over.
  if (e != std::string_view::npos)
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);

  std::string integer, fraction;
  if (exponent >= 0) {
    integer = digits + std::string(static_cast<size_t>(exponent), '0');
  } else {
    // The last scale digits form the fraction. For 1.05 the digits are "105" and the scale 2,
    // giving "1" and "05"; for 0.0001 they are "1" and 4, so three zeros are put in front to give
    // "0001".
    const size_t scale = static_cast<size_t>(-exponent);
    if (digits.size() <= scale) {
      integer = "0";
      fraction = std::string(scale - digits.size(), '0') + digits;
    } else {
      integer = digits.substr(0, digits.size() - scale);
      fraction = digits.substr(digits.size() - scale);
    }
  }
  // Coefficients may carry leading zeros, and one that is all zeros must still leave a single "0".
  const size_t firstNonZero = integer.find_first_not_of('0');
  integer = firstNonZero == std::string::npos ? "0" : integer.substr(firstNonZero);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string out = integer;
  if (!fraction.empty()) out += "." + fraction;
  // The sign is added last so that negative zero prints as "0".
  if (negative && out != "0") out = "-" + out;
  return out;
}

}  // namespace platform
