#pragma once

#include <string>

#include "Kivo/Core/ADNetwork.h"

namespace kivo {

// Pangle: in the mediation list, but no call reaches a Pangle SDK.
struct PangleNetwork final : ADNetwork {
  std::string networkName() const override { return "Pangle"; }
  void initializeNetwork(const KivoConfiguration& config, NetworkStartCompletion completion) const override;
  void applyPrivacySettings(const PrivacySettings& settings) const override;
};

}  // namespace kivo
