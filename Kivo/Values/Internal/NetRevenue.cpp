/*
 * Scales a paid event's amount by one minus the fee rate and carries the currency code over: 2 at
 * a rate of 0.25 gives 1.5.
 */
#include "Kivo/Values/Internal/NetRevenue.h"

namespace kivo {

KivoRevenueInfo makeRevenueInfo(const platform::adserving::AdValue& adValue, std::optional<platform::Decimal> feeRate) {
  const platform::Decimal factor = platform::Decimal(1) - feeRate.value_or(platform::Decimal());
  return KivoRevenueInfo{
      adValue.amount * factor,
      adValue.currencyCode,
      fromRawValue<PrecisionType>(adValue.precision).value_or(PrecisionType::unknown),
  };
}

}  // namespace kivo
