#pragma once

#include <memory>

#include "Kivo/Formats/Banner/CommonAdBannerView.h"
#include "Kivo/Formats/Banner/KivoAdBannerSize.h"
#include "Kivo/Values/KivoAdUnit.h"

namespace kivo {

// The banner view hosts make: place it, set its listener, and it shows the unit's ads.
class KivoAdBannerView : public CommonAdBannerView {
 public:
  // On the main thread. The first use of the SDK builds its core here.
  static std::shared_ptr<KivoAdBannerView> make(KivoAdUnit unit, KivoAdBannerSize bannerSize, bool autoLoad);

 protected:
  KivoAdBannerView(KivoAdUnit unit, KivoAdBannerSize bannerSize, bool autoLoad);
};

}  // namespace kivo
