#pragma once

#include <memory>

#include "Kivo/Formats/FullScreen/KivoAdLoader.h"
#include "Kivo/Formats/FullScreen/KivoInterstitialAd.h"
#include "Kivo/Values/KivoAdUnit.h"

namespace kivo {

// Loads interstitials for one ad unit; the unit's placement is not used.
class KivoInterstitialAdLoader final : public KivoAdLoader<KivoInterstitialAd> {
 public:
  // May be the SDK's first use, which then assembles its core on the calling thread. No load starts.
  static std::shared_ptr<KivoInterstitialAdLoader> make(KivoAdUnit unit);

 private:
  explicit KivoInterstitialAdLoader(KivoAdUnit unit);
};

}  // namespace kivo
