/*
 * A concrete display listener that inherits its behaviour and adds only default construction.
 */
#pragma once

#include "Kivo/Core/KivoDisplayListenerBase.h"

namespace kivo {

class KivoInterstitialListener final : public KivoDisplayListenerBase {
 public:
  KivoInterstitialListener() = default;
};

}  // namespace kivo
