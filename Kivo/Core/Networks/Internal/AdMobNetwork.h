#pragma once

#include <string>

#include "Kivo/Core/Networks/Internal/ADNetwork.h"

namespace kivo {

// AdMob: starts the ad-serving SDK; the child-directed tag.
struct AdMobNetwork final : ADNetwork {
  std::string networkName() const override { return "AdMob"; }
  // True only when the SDK reports its own adapter ready.
  void initializeNetwork(const KivoConfiguration& config, NetworkStartCompletion completion) const override;
  void applyPrivacySettings(const PrivacySettings& settings) const override;
};

}  // namespace kivo
