/*
 * Presents a loaded app-open ad and routes its display callbacks to one listener, created with the
 * ad and replaceable by another ad's.
 */
#include "Kivo/Formats/FullScreen/KivoAppOpenAd.h"

#include <utility>

#include "Kivo/Formats/FullScreen/Internal/AdPresentable.h"
#include "Kivo/Values/Internal/KivoDisplayListenerInternal.h"

namespace kivo {

KivoAppOpenAd::KivoAppOpenAd(std::shared_ptr<AdPresentable> presenter, std::shared_ptr<Listener> listener)
    : CommonFullScreenAd(std::move(presenter), std::move(listener)),
      appOpenAdListener_(KivoDisplayListenerInternal::makeAppOpenListener()) {
  adPresenter().setDisplayListener(appOpenAdListener_);
}

void KivoAppOpenAd::setAppOpenAdListener(std::shared_ptr<KivoAppOpenListener> listener) {
  if (!listener) return;
  appOpenAdListener_ = std::move(listener);
  // The presenter has its own registration, so replacing the field alone would not redirect the
  // callbacks.
  adPresenter().setDisplayListener(appOpenAdListener_);
}

void KivoAppOpenAd::show() { showAd(nullptr); }

}  // namespace kivo
