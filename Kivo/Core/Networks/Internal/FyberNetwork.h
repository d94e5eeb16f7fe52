#pragma once

#include <string>

#include "Kivo/Core/Networks/Internal/ADNetwork.h"

namespace kivo {

// DT Exchange (Fyber): GDPR consent, consent string and CCPA string.
struct FyberNetwork final : ADNetwork {
  std::string networkName() const override { return "Fyber"; }
  void applyPrivacySettings(const PrivacySettings& settings) const override;
};

}  // namespace kivo
