#pragma once

#include <optional>
#include <string>
#include <utility>

#include "Kivo/Values/KivoAdInfo.h"

namespace kivo {

// The SDK's side of KivoAdInfo: its initializer and the serving network, which reaches only
// analytics events and crash markers.
struct KivoAdInfoInternal {
  static KivoAdInfo make(KivoAdFormat adFormat, std::string adUnitId, std::optional<double> latency,
                         std::optional<std::string> adNetwork);

  static const std::optional<std::string>& adNetwork(const KivoAdInfo& info) { return info.adNetwork_; }
  static void setAdNetwork(KivoAdInfo& info, std::optional<std::string> adNetwork) {
    info.adNetwork_ = std::move(adNetwork);
  }
};

}  // namespace kivo
