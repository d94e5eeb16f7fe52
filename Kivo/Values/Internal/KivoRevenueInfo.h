#pragma once

#include <string>

#include "Kivo/Values/Internal/PrecisionType.h"
#include "Platform/Foundation/Decimal.h"

namespace kivo {

// The value of one paid event, net of the unit's fee rate, as a registered plugin receives it.
struct KivoRevenueInfo {
  platform::Decimal value;
  std::string currencyCode;
  PrecisionType precisionType = PrecisionType::unknown;
};

}  // namespace kivo
