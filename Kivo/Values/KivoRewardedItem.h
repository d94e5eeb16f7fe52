#pragma once

#include <cstdint>
#include <string>

namespace kivo {

// The reward of a rewarded ad, as the ad-serving SDK names it.
struct KivoRewardedItem {
  std::int64_t amount = 0;
  std::string rewardType;
};

}  // namespace kivo
