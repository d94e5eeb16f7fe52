#pragma once

#include <string>

#include "Kivo/Core/Networks/Internal/ADNetwork.h"

namespace kivo {

// Vungle: GDPR and CCPA status.
struct VungleNetwork final : ADNetwork {
  std::string networkName() const override { return "Vungle"; }
  void applyPrivacySettings(const PrivacySettings& settings) const override;
};

}  // namespace kivo
