#pragma once

#include <memory>
#include <optional>

#include "Kivo/Formats/LightPopup/Internal/KivoLightPopupContentView.h"
#include "Kivo/Formats/LightPopup/KivoLightPopupConfiguration.h"
#include "Kivo/Values/KivoAdInfo.h"
#include "Kivo/Values/KivoAdUnit.h"
#include "Kivo/Values/KivoLightPopupListener.h"
#include "Platform/Runtime/Duration.h"
#include "Platform/Runtime/OneShotTimer.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Views/View.h"
#include "Platform/UI/Views/ViewController.h"

namespace kivo {

class KivoServiceProtocol;

// The light popup on screen: the card over a dimmed, blurred backdrop that covers the whole
// window, with a close button near the bottom. Once presented it closes itself after its dismiss
// timer or on the close button, and reports each of its dismissals once. Main thread only.
class KivoLightPopupViewController final : public platform::ui::ViewController {
 public:
  // Builds the card (whose unit set-up starts now) and the screen.
  static std::shared_ptr<KivoLightPopupViewController> make(KivoAdUnit unit,
                                                            std::shared_ptr<KivoServiceProtocol> kivoService);

  const std::shared_ptr<KivoLightPopupConfiguration>& configuration() const { return configuration_; }
  // Keeps `configuration` and restyles card and close button at once.
  void setConfiguration(std::shared_ptr<KivoLightPopupConfiguration> configuration);
  void applyConfiguration();

  const std::shared_ptr<KivoLightPopupContentView>& contentView() const { return contentView_; }
  const KivoAdUnit& unit() const { return unit_; }
  KivoLightPopupListener& lightPopupadListener() const { return *listener_; }
  // What onShown and onDismiss report: the popup's unit, no latency, no network.
  KivoAdInfo popupAdInfo() const;

  // Shown or on its way to be shown.
  bool isOnScreen() const { return presentingViewController() != nullptr; }
  // A new showing starts: its dismissal is still to come.
  void prepareForShow() { dismissing_ = false; }

  void scheduleDismissTimer(platform::Duration after);
  void handleDismissTimer();
  void handleCloseButtonTapped();
  // Closes the popup and reports onDismiss; a popup already closing or no longer shown is left
  // alone.
  void dismissPopup();

  const std::shared_ptr<platform::ui::Button>& closeButton() const { return closeButton_; }
  const std::shared_ptr<platform::ui::View>& backgroundView() const { return backgroundView_; }
  bool isDismissTimerRunning() const { return dismissTimer_.isRunning(); }

  void viewDidLoad() override;

 private:
  KivoLightPopupViewController(KivoAdUnit unit, std::shared_ptr<KivoLightPopupContentView> contentView);
  void finishDismissal();

  std::shared_ptr<KivoLightPopupConfiguration> configuration_;
  const std::shared_ptr<KivoLightPopupContentView> contentView_;
  const KivoAdUnit unit_;
  const std::shared_ptr<KivoLightPopupListener> listener_;
  platform::OneShotTimer dismissTimer_;
  std::shared_ptr<platform::ui::Button> closeButton_;
  std::shared_ptr<platform::ui::View> backgroundView_;
  bool dismissing_ = false;
};

}  // namespace kivo
