#include "Kivo/Formats/LightPopup/KivoLightPopupAd.h"

#include <optional>
#include <utility>

#include "Kivo/Formats/LightPopup/Internal/KivoLightPopupViewController.h"
#include "Kivo/Formats/Shared/Internal/AdCallbackCheckpoint.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Platform/Base/BindWeak.h"
#include "Platform/Runtime/MainThreadCheck.h"

namespace kivo {

using namespace std::chrono_literals;

KivoLightPopupAd::KivoLightPopupAd(std::shared_ptr<KivoLightPopupViewController> lightPopupVC)
    : lightPopupVC_(std::move(lightPopupVC)) {}

KivoLightPopupAd::~KivoLightPopupAd() = default;

KivoLightPopupListener& KivoLightPopupAd::lightPopupAdListener() const { return lightPopupVC_->lightPopupadListener(); }

std::shared_ptr<KivoLightPopupConfiguration> KivoLightPopupAd::configuration() const {
  return lightPopupVC_->configuration();
}

void KivoLightPopupAd::setConfiguration(std::shared_ptr<KivoLightPopupConfiguration> configuration) {
  lightPopupVC_->setConfiguration(std::move(configuration));
}

void KivoLightPopupAd::show(const std::shared_ptr<platform::ui::ViewController>& viewController) {
  PLATFORM_DCHECK_MAIN_THREAD();
  if (lightPopupVC_->isShowing()) {
    return failToShow(KivoError::make(KivoError::Code::fullscreenAdAlreadyShowing, "The light popup is already shown"));
  }
  CrashMarkerStore::beginAdShowCheckpoint(lightPopupVC_->popupAdInfo());
  lightPopupVC_->setModalPresentationStyle(platform::ui::ModalPresentationStyle::overFullScreen);
  lightPopupVC_->setModalTransitionStyle(platform::ui::ModalTransitionStyle::crossDissolve);
  const auto showing = lightPopupVC_->beginShowing();
  if (viewController) {
    viewController->present(lightPopupVC_, true, [weakAd = weak_from_this(), showing] {
      if (const auto ad = weakAd.lock()) ad->finishPresentation(showing);
      CrashMarkerStore::endAdShowCheckpoint();
    });
  }
  // Refused (no window, or the controller presents something else): no completion will come.
  if (!lightPopupVC_->isOnScreen()) {
    lightPopupVC_->abandonShowing();
    CrashMarkerStore::endAdShowCheckpoint();
    failToShow(KivoError::make(KivoError::Code::fullscreenAdInvalidViewController,
                               "The view controller cannot present the light popup"));
  }
}

void KivoLightPopupAd::finishPresentation(std::uint64_t showing) {
  // Other code dismissed the popup before its fade-in ended: that showing is over, and was told so.
  if (!lightPopupVC_->isShowing(showing)) return;
  if (const auto& onShown = lightPopupVC_->lightPopupadListener().onShown()) onShown(lightPopupVC_->popupAdInfo());
  lightPopupVC_->scheduleDismissTimer(6s);
}

void KivoLightPopupAd::failToShow(const KivoErrorPtr& error) {
  const auto& onFailedToShow = lightPopupVC_->lightPopupadListener().onFailedToShow();
  if (!onFailedToShow) return;
  const KivoAdInfo adInfo = lightPopupVC_->popupAdInfo();
  withAdCallbackCheckpoint("onFailedToShow", adInfo, [&] { onFailedToShow(adInfo, error); });
}

}  // namespace kivo
