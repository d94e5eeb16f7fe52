#pragma once

#include <cstdint>
#include <memory>

#include "Kivo/Formats/LightPopup/KivoLightPopupConfiguration.h"
#include "Kivo/Values/KivoError.h"
#include "Kivo/Values/KivoLightPopupListener.h"
#include "Platform/UI/Views/ViewController.h"

namespace kivo {

class KivoLightPopupViewController;
struct KivoLightPopupAdInternal;

// A loaded light popup. Only its loader makes one. Main thread only.
class KivoLightPopupAd : public std::enable_shared_from_this<KivoLightPopupAd> {
 public:
  ~KivoLightPopupAd();
  KivoLightPopupAd(const KivoLightPopupAd&) = delete;
  KivoLightPopupAd& operator=(const KivoLightPopupAd&) = delete;

  // onShown, onDismiss, and onFailedToShow when the popup cannot be shown.
  KivoLightPopupListener& lightPopupAdListener() const;

  std::shared_ptr<KivoLightPopupConfiguration> configuration() const;
  // Restyles the popup at once.
  void setConfiguration(std::shared_ptr<KivoLightPopupConfiguration> configuration);

  // Presents the popup over the whole screen from `viewController`; it closes itself after 6
  // seconds. onDismiss follows once per showing, whichever way the popup left the screen (other
  // code may dismiss it too), and it can be shown again then. Fails to show (onFailedToShow) while
  // it is still on screen, or when `viewController` cannot present it (not in a window, or
  // presenting something else).
  void show(const std::shared_ptr<platform::ui::ViewController>& viewController);

 private:
  friend struct KivoLightPopupAdInternal;
  explicit KivoLightPopupAd(std::shared_ptr<KivoLightPopupViewController> lightPopupVC);

  void failToShow(const KivoErrorPtr& error);

  void finishPresentation(std::uint64_t showing);

  const std::shared_ptr<KivoLightPopupViewController> lightPopupVC_;
};

}  // namespace kivo
