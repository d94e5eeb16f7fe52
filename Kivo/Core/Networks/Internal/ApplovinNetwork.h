#pragma once

#include <string>

#include "Kivo/Core/Networks/Internal/ADNetwork.h"

namespace kivo {

// AppLovin: creative debugger off at start, consent and do-not-sell.
struct ApplovinNetwork final : ADNetwork {
  std::string networkName() const override { return "Applovin"; }
  void initializeNetwork(const KivoConfiguration& config, NetworkStartCompletion completion) const override;
  void applyPrivacySettings(const PrivacySettings& settings) const override;
};

}  // namespace kivo
