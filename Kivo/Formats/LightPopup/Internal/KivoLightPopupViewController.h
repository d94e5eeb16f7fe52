#pragma once

#include <cstdint>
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
// window, with a close button near the bottom. Each showing closes itself after its own dismiss
// timer or on the close button, and ends however the popup left the screen (other code may
// dismiss it too): its timer stops and onDismiss is told once. Main thread only.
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

  // Presented (or being presented) by a controller.
  bool isOnScreen() const { return presentingViewController() != nullptr; }

  // A showing lasts from the show until the popup has left the screen. beginShowing() starts one
  // right before the popup is presented and gives its number; a presentation that was refused
  // abandons it, without a dismissal.
  bool isShowing() const { return showing_ != nullptr; }
  bool isShowing(std::uint64_t showing) const { return showing_ && showing_->number == showing; }
  std::uint64_t beginShowing();
  void abandonShowing();

  // (Re)arms the current showing's dismiss timer; a showing already closing needs none.
  void scheduleDismissTimer(platform::Duration after);
  void handleDismissTimer();
  void handleCloseButtonTapped();
  // Closes the popup; the showing ends, with onDismiss, once it is off the screen. A popup not
  // shown or already closing is left alone.
  void dismissPopup();

  const std::shared_ptr<platform::ui::Button>& closeButton() const { return closeButton_; }
  const std::shared_ptr<platform::ui::View>& backgroundView() const { return backgroundView_; }
  bool isDismissTimerRunning() const { return showing_ && showing_->dismissTimer.isRunning(); }

  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;

 private:
  struct Showing {
    std::uint64_t number = 0;
    platform::OneShotTimer dismissTimer;
    bool dismissing = false;
  };

  KivoLightPopupViewController(KivoAdUnit unit, std::shared_ptr<KivoLightPopupContentView> contentView);
  // Stops the showing's timer and reports its dismissal; nothing without a showing.
  void endShowing();

  std::shared_ptr<KivoLightPopupConfiguration> configuration_;
  const std::shared_ptr<KivoLightPopupContentView> contentView_;
  const KivoAdUnit unit_;
  const std::shared_ptr<KivoLightPopupListener> listener_;
  std::unique_ptr<Showing> showing_;
  std::uint64_t showings_ = 0;
  std::shared_ptr<platform::ui::Button> closeButton_;
  std::shared_ptr<platform::ui::View> backgroundView_;
};

}  // namespace kivo
