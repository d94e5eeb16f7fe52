#pragma once

#include <memory>

#include "Kivo/Formats/LightPopup/Internal/BaseLightPopupContentView.h"

namespace kivo {

class KivoServiceProtocol;

// The card a light popup shows: renders each loaded ad into the card's layout.
class KivoLightPopupContentView final : public BaseLightPopupContentView {
 public:
  // On the main thread; the unit's set-up starts now.
  static std::shared_ptr<KivoLightPopupContentView> make(KivoAdUnit unit, bool autoLoad,
                                                         std::shared_ptr<KivoServiceProtocol> kivoService);

  // Also shows the call to action in the visible bar; an ad without one leaves the bar empty (its
  // invisible button hidden, so the card takes no call-to-action taps).
  void renderAd(const KivoAdNative& ad, const std::shared_ptr<AdNativeLoadable>& loader) override;

 private:
  using BaseLightPopupContentView::BaseLightPopupContentView;
};

}  // namespace kivo
