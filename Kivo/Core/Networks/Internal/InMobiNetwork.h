#pragma once

#include <string>

#include "Kivo/Core/Networks/Internal/ADNetwork.h"

namespace kivo {

// InMobi: log level at start, GDPR consent through the AdMob mediation adapter.
struct InMobiNetwork final : ADNetwork {
  std::string networkName() const override { return "InMobi"; }
  void initializeNetwork(const KivoConfiguration& config, NetworkStartCompletion completion) const override;
  void applyPrivacySettings(const PrivacySettings& settings) const override;
};

}  // namespace kivo
