#pragma once

#include <optional>

#include "Kivo/Values/Internal/KivoRevenueInfo.h"
#include "Platform/AdServing/AdValue.h"
#include "Platform/Foundation/Decimal.h"

namespace kivo {

// A paid event's value net of the unit's fee rate, in decimal arithmetic. An absent rate counts as
// 0; the rate is not clamped. An unknown precision code becomes unknown.
KivoRevenueInfo makeRevenueInfo(const platform::adserving::AdValue& adValue, std::optional<platform::Decimal> feeRate);

}  // namespace kivo
