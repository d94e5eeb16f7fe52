#pragma once

#include <string>

#include "Kivo/Core/Networks/Internal/ADNetwork.h"

namespace kivo {

// Meta Audience Network: log level at start, advertiser tracking always.
struct MetaNetwork final : ADNetwork {
  std::string networkName() const override { return "Meta"; }
  void initializeNetwork(const KivoConfiguration& config, NetworkStartCompletion completion) const override;
  void applyPrivacySettings(const PrivacySettings& settings) const override;
};

}  // namespace kivo
