#pragma once

#include <string>

#include "Kivo/Core/Networks/Internal/ADNetwork.h"

namespace kivo {

// Mintegral: consent and do-not-track status.
struct MintegralNetwork final : ADNetwork {
  std::string networkName() const override { return "Mintegral"; }
  void applyPrivacySettings(const PrivacySettings& settings) const override;
};

}  // namespace kivo
