/*
 * Makes the concrete card of the light popup and completes the base class's rendering by filling
 * the visible bar, which is not among the bound views.
 */
#include "Kivo/Formats/LightPopup/Internal/KivoLightPopupContentView.h"

#include <utility>

#include "Kivo/Formats/Native/Internal/KivoAdNativeInternal.h"

namespace kivo {

std::shared_ptr<KivoLightPopupContentView> KivoLightPopupContentView::make(
    KivoAdUnit unit, bool autoLoad, std::shared_ptr<KivoServiceProtocol> kivoService) {
  std::shared_ptr<KivoLightPopupContentView> view(
      new KivoLightPopupContentView(std::move(unit), autoLoad, std::move(kivoService)));
  // Needed before the card is handed out: the bar does not exist until then, and both renderAd()
  // and applyConfiguration() use it.
  view->setUp();
  return view;
}

void KivoLightPopupContentView::renderAd(const KivoAdNative& ad, const std::shared_ptr<AdNativeLoadable>& loader) {
  KivoAdNativeView::renderAd(ad, loader);
  const auto& callToAction = KivoAdNativeInternal::fields(ad).callToAction;
  // The bar stays, empty, when the ad has no call to action.
  fakeCTALabel()->setText(callToAction.value_or(""));
  // Repeated for each ad after the base rendering, so these views end up without touches whatever
  // it did to them.
  for (const std::shared_ptr<platform::ui::View>& view :
       {std::shared_ptr<platform::ui::View>(internalIconImageView()),
        std::shared_ptr<platform::ui::View>(internalTitleLabel()), internalMediaContentView(),
        std::shared_ptr<platform::ui::View>(internalBodyLabel())}) {
    view->setUserInteractionEnabled(false);
  }
}

}  // namespace kivo
