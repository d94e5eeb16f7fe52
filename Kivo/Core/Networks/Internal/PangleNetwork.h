#pragma once

#include <string>

#include "Kivo/Core/Networks/Internal/ADNetwork.h"

namespace kivo {

// Pangle: in the mediation list, but no call reaches a Pangle SDK.
struct PangleNetwork final : ADNetwork {
  std::string networkName() const override { return "Pangle"; }
};

}  // namespace kivo
