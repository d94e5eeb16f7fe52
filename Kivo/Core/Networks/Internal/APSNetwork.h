#pragma once

#include <string>

#include "Kivo/Core/Networks/Internal/ADNetwork.h"

namespace kivo {

// Amazon APS: started with the configuration's APS app ID; takes no consent values.
struct APSNetwork final : ADNetwork {
  explicit APSNetwork(std::string appKey) : appKey(std::move(appKey)) {}

  std::string appKey;  // the APS app ID

  std::string networkName() const override { return "APS"; }
  // Always reports true: an APS error does not matter to the start-up.
  void initializeNetwork(const KivoConfiguration& config, NetworkStartCompletion completion) const override;
};

}  // namespace kivo
