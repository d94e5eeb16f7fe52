#pragma once

#include <string>

#include "Kivo/Core/Networks/Internal/ADNetwork.h"

namespace kivo {

// ironSource: consent and the do-not-sell meta data.
struct IronSourceNetwork final : ADNetwork {
  std::string networkName() const override { return "IronSource"; }
  void applyPrivacySettings(const PrivacySettings& settings) const override;
};

}  // namespace kivo
