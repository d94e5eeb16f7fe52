#include "Kivo/Formats/LineBanner/KivoAdLineBannerView.h"

#include <utility>

#include "Kivo/Formats/Native/Internal/KivoAdNativeInternal.h"

namespace kivo {

std::shared_ptr<KivoAdLineBannerView> KivoAdLineBannerView::make(KivoAdUnit unit, bool autoLoad) {
  std::shared_ptr<KivoAdLineBannerView> view(new KivoAdLineBannerView(std::move(unit), autoLoad));
  view->setUp();
  return view;
}

void KivoAdLineBannerView::renderAd(const KivoAdNative& ad, const std::shared_ptr<AdNativeLoadable>& loader) {
  KivoAdNativeView::renderAd(ad, loader);
  const auto& callToAction = KivoAdNativeInternal::fields(ad).callToAction;
  fakeCTALabel()->setText(callToAction.value_or(""));
  fakeCTALabel()->setHidden(!callToAction);
  dividerView()->setHidden(!callToAction);
  for (const std::shared_ptr<platform::ui::View>& view :
       {std::shared_ptr<platform::ui::View>(adMarkButton()), std::shared_ptr<platform::ui::View>(internalTitleLabel()),
        dividerView(), std::shared_ptr<platform::ui::View>(fakeCTALabel()),
        std::shared_ptr<platform::ui::View>(textStackView())}) {
    view->setUserInteractionEnabled(false);
  }
}

}  // namespace kivo
