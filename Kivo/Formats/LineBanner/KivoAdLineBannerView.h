#pragma once

#include <memory>

#include "Kivo/Formats/LineBanner/TemplateAdLineBannerView.h"
#include "Kivo/Values/KivoAdUnit.h"

namespace kivo {

struct KivoAdLineBannerViewInternal;

// The line banner hosts make: set its listener and configuration, give it a size, and each loaded
// ad shows as one line, its call to action in the pill (both hidden when the ad has none).
class KivoAdLineBannerView final : public TemplateAdLineBannerView {
 public:
  // On the main thread. The first use of the SDK builds its core here.
  static std::shared_ptr<KivoAdLineBannerView> make(KivoAdUnit unit, bool autoLoad);

  void renderAd(const KivoAdNative& ad, const std::shared_ptr<AdNativeLoadable>& loader) override;

 private:
  friend struct KivoAdLineBannerViewInternal;
  using TemplateAdLineBannerView::TemplateAdLineBannerView;
};

}  // namespace kivo
