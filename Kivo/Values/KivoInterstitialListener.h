/*
 * Gives interstitial ads a listener type of their own, adding nothing to KivoDisplayListenerBase.
 */
#pragma once

#include "Kivo/Values/KivoDisplayListenerBase.h"

namespace kivo {

class KivoInterstitialListener final : public KivoDisplayListenerBase {
 public:
  KivoInterstitialListener() = default;
};

}  // namespace kivo
