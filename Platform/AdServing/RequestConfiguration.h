#pragma once

#include <mutex>
#include <optional>

#include "Platform/Foundation/Number.h"

namespace platform::adserving {

class MobileAds;

// The settings the ad-serving SDK applies to every request. Thread-safe.
class RequestConfiguration {
 public:
  std::optional<Number> tagForChildDirectedTreatment() const;
  // Recorded in NetworkCallLog as "AdMob" / "setTagForChildDirectedTreatment".
  void setTagForChildDirectedTreatment(std::optional<Number> tag);

 private:
  friend class MobileAds;  // resets it between tests
  mutable std::mutex mutex_;
  std::optional<Number> tagForChildDirectedTreatment_;
};

}  // namespace platform::adserving
