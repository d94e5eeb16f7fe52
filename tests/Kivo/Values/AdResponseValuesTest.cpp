/*
 * Checks two values derived from an ad response: the total latency in milliseconds, and the
 * revenue left after the fee. Revenue is worked out in decimal arithmetic, and its precision comes
 * from the number in the ad value.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Kivo/Values/Internal/NetRevenue.h"
#include "Kivo/Values/Internal/ResponseLatency.h"

namespace kivo {
namespace {

using platform::Decimal;
using platform::adserving::AdNetworkResponseInfo;
using platform::adserving::AdValue;
using platform::adserving::ResponseInfo;

// The result is dereferenced without a check, so the text must be a valid decimal.
Decimal dec(const char* text) { return *Decimal::fromString(text); }

TEST(ResponseLatencyTest, SumsEveryTriedNetworkInMilliseconds) {
  ResponseInfo info;
  EXPECT_EQ(responseLatency(info), 0.0);
  // Latencies are in seconds: 0.25 + 0.5 = 0.75, which is 750 milliseconds. The loaded network
  // repeats the second entry and must not be added again, which would give 1250.
  info.adNetworkResponses = {{0.25, "first"}, {0.5, "second"}};
  info.loadedAdNetworkResponseInfo = AdNetworkResponseInfo{0.5, "second"};
  EXPECT_EQ(responseLatency(info), 750.0);
}

TEST(NetRevenueTest, ValueNetOfFeeRateInDecimalArithmetic) {
  struct Case {
    const char* amount;
    std::optional<Decimal> feeRate;
    const char* net;
  };
  // The net is amount × (1 − rate): 1.5 × 0.7 = 1.05. A missing or zero rate leaves the amount as
  // it is. Rates are not limited to 0 to 1, so 3 at a rate of 1.5 gives -1.5 and at -0.5 gives
  // 4.5.
  for (const Case& c :
       {Case{"1.5", Decimal::fromDouble(0.3), "1.05"}, Case{"2", std::nullopt, "2"}, Case{"2", Decimal(), "2"},
        Case{"0.1", Decimal::fromDouble(0.2), "0.08"}, Case{"3", Decimal::fromDouble(1.5), "-1.5"},
        Case{"3", Decimal::fromDouble(-0.5), "4.5"}, Case{"0", Decimal::fromDouble(0.3), "0"}}) {
    const KivoRevenueInfo revenue = makeRevenueInfo(AdValue{dec(c.amount), "USD", 3}, c.feeRate);
    EXPECT_EQ(revenue.value, dec(c.net)) << c.amount << " -> " << revenue.value.toPlainString();
    EXPECT_EQ(revenue.currencyCode, "USD");
  }
  // Comparing the text shows that no binary rounding digits trail the result.
  EXPECT_EQ(makeRevenueInfo(AdValue{dec("1.5"), "KRW", 1}, Decimal::fromDouble(0.3)).value.toPlainString(), "1.05");
}

TEST(NetRevenueTest, PrecisionFromTheAdValue) {
  struct Case {
    int precision;
    PrecisionType expected;
  };
  // Here 7 and -1 become unknown, so an unexpected number does not stop the revenue from being
  // reported.
  for (const Case& c :
       {Case{0, PrecisionType::unknown}, Case{1, PrecisionType::estimated}, Case{2, PrecisionType::publisherProvided},
        Case{3, PrecisionType::exact}, Case{7, PrecisionType::unknown}, Case{-1, PrecisionType::unknown}}) {
    EXPECT_EQ(makeRevenueInfo(AdValue{dec("1"), "EUR", c.precision}, std::nullopt).precisionType, c.expected)
        << c.precision;
  }
}

}  // namespace
}  // namespace kivo
