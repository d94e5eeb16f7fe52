#pragma once

#include <string>

#include "Platform/Foundation/Decimal.h"

namespace platform::adserving {

// What a rewarded ad gives the user who watches it.
struct AdReward {
  Decimal amount;
  std::string type;

  bool operator==(const AdReward&) const = default;
};

}  // namespace platform::adserving
