#pragma once

#include <string>

#include "Kivo/Core/Networks/Internal/ADNetwork.h"

namespace kivo {

// Chartboost: GDPR and CCPA data-use consents.
struct ChartboostNetwork final : ADNetwork {
  std::string networkName() const override { return "Chartboost"; }
  void applyPrivacySettings(const PrivacySettings& settings) const override;
};

}  // namespace kivo
