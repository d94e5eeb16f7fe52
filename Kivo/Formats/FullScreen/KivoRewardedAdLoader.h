#pragma once

#include <memory>

#include "Kivo/Formats/FullScreen/KivoAdLoader.h"
#include "Kivo/Formats/FullScreen/KivoRewardedAd.h"
#include "Kivo/Values/KivoAdUnit.h"

namespace kivo {

// Loads rewarded ads for one ad unit; each loaded ad is given the unit's placement.
class KivoRewardedAdLoader final : public KivoAdLoader<KivoRewardedAd> {
 public:
  // May be the SDK's first use, which then assembles its core on the calling thread. No load starts.
  static std::shared_ptr<KivoRewardedAdLoader> make(KivoAdUnit unit);

 protected:
  void attachLoadedAd(const Ad& ad) override;

 private:
  explicit KivoRewardedAdLoader(KivoAdUnit unit);
};

}  // namespace kivo
