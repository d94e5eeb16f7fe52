#pragma once

#include <string>

#include "Platform/Foundation/Decimal.h"

namespace platform::adserving {

// The value of one paid event as the ad-serving SDK reports it.
struct AdValue {
  Decimal amount;
  std::string currencyCode;
  // 0 unknown, 1 estimated, 2 publisher provided, 3 exact; the SDK may add others.
  int precision = 0;
};

}  // namespace platform::adserving
