/*
 * Puts the popup's screen together and runs each showing from start to end. A showing begins with
 * beginShowing(); the close button or the timer leads to dismissPopup(), which marks it as
 * dismissing and queues the dismissal, and viewDidDisappear() then ends it and reports onDismiss.
 * All of this hangs on showing_, which is null while no showing runs. Card and controller share
 * one configuration object.
 */
#include "Kivo/Formats/LightPopup/Internal/KivoLightPopupViewController.h"

#include <utility>

#include "Kivo/Formats/LightPopup/Internal/ColorFromHex.h"
#include "Kivo/Formats/Shared/Internal/ConstrainedViews.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Platform/Base/BindWeak.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/MainThreadCheck.h"
#include "Platform/UI/Controls/BlurEffectView.h"
#include "Platform/UI/Controls/ControlState.h"
#include "Platform/UI/Graphics/Font.h"
#include "Platform/UI/Graphics/Image.h"
#include "Platform/UI/Views/LayoutConstraint.h"

namespace kivo {

namespace ui = platform::ui;
using namespace std::chrono_literals;

namespace {

constexpr int kUltraThinMaterial = 6;

}  // namespace

std::shared_ptr<KivoLightPopupViewController> KivoLightPopupViewController::make(
    KivoAdUnit unit, std::shared_ptr<KivoServiceProtocol> kivoService) {
  PLATFORM_DCHECK_MAIN_THREAD();
  // The unit is copied here and moved only in the next step, because card and controller each need
  // it.
  auto contentView = KivoLightPopupContentView::make(unit, true, std::move(kivoService));
  std::shared_ptr<KivoLightPopupViewController> controller(
      new KivoLightPopupViewController(std::move(unit), std::move(contentView)));
  // Asking for the view makes it load now, so viewDidLoad() has created the close button and
  // backdrop before a caller gets the controller.
  controller->view();
  return controller;
}

KivoLightPopupViewController::KivoLightPopupViewController(KivoAdUnit unit,
                                                           std::shared_ptr<KivoLightPopupContentView> contentView)
    : configuration_(std::make_shared<KivoLightPopupConfiguration>()),
      contentView_(std::move(contentView)),
      unit_(std::move(unit)),
      listener_(std::make_shared<KivoLightPopupListener>()) {
  // Styles the card only; the close button does not exist yet and takes its style from
  // configuration_ in viewDidLoad().
  contentView_->setConfiguration(configuration_);
  contentView_->applyConfiguration();
}

void KivoLightPopupViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  closeButton_ = std::make_shared<ui::Button>();
  closeButton_->setTintColor(configuration_->closeButtonTextColor);
  closeButton_->setImage(ui::Image::systemImage("xmark"), ui::ControlState::normal);
  closeButton_->setTitle(configuration_->closeButtonText, ui::ControlState::normal);
  closeButton_->setTitleColor(configuration_->closeButtonTextColor, ui::ControlState::normal);
  closeButton_->titleLabel()->setFont(ui::Font::boldSystemFont(17));
  closeButton_->setImageEdgeInsets(ui::EdgeInsets{0, 0, 0, 4});
  closeButton_->setTitleEdgeInsets(ui::EdgeInsets{0, 4, 0, 0});
  closeButton_->setContentEdgeInsets(ui::EdgeInsets{0, 8, 0, 8});
  closeButton_->setTranslatesAutoresizingMaskIntoConstraints(false);
  // Bound weakly because the controller owns the button: a strong reference back would keep both
  // alive.
  closeButton_->addAction(ui::ControlEvent::touchUpInside,
                          platform::bindWeak(this, &KivoLightPopupViewController::handleCloseButtonTapped));

  backgroundView_ = std::make_shared<ui::View>();
  backgroundView_->setBackgroundColor(colorFromHex("#121416").withAlphaComponent(0.3));
  backgroundView_->setTranslatesAutoresizingMaskIntoConstraints(false);

  const auto root = view();
  root->setBackgroundColor(ui::Color::clear());
  auto blur = std::make_shared<ui::BlurEffectView>(kUltraThinMaterial);
  blur->setUserInteractionEnabled(false);
  blur->setTranslatesAutoresizingMaskIntoConstraints(false);
  backgroundView_->addSubview(blur);
  ui::LayoutConstraint::activate(edgesPinned(*blur, *backgroundView_));

  contentView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(backgroundView_);
  root->addSubview(contentView_);
  ui::LayoutConstraint::activate(edgesPinned(*backgroundView_, *root));
  ui::LayoutConstraint::activate(edgesPinned(*contentView_, *backgroundView_));

  // Added last to lie above the card, whose transparent button fills the whole screen and would
  // otherwise cover this one.
  root->addSubview(closeButton_);
  ui::LayoutConstraint::activate({
      closeButton_->centerXAnchor().constraintEqualTo(root->centerXAnchor()),
      closeButton_->widthAnchor().constraintEqualToConstant(120),
      closeButton_->heightAnchor().constraintEqualToConstant(52),
      closeButton_->bottomAnchor().constraintEqualTo(root->safeAreaLayoutGuide()->bottomAnchor(), -8),
  });
}

void KivoLightPopupViewController::setConfiguration(std::shared_ptr<KivoLightPopupConfiguration> configuration) {
  // Null keeps the current configuration, so the code that reads configuration_ needs no check.
  if (!configuration) return;
  configuration_ = std::move(configuration);
  applyConfiguration();
}

void KivoLightPopupViewController::applyConfiguration() {
  contentView_->setConfiguration(configuration_);
  contentView_->applyConfiguration();
  // The button is made in viewDidLoad(), which reads the same configuration, so there is nothing
  // to restyle before that.
  if (!closeButton_) return;
  closeButton_->setTitle(configuration_->closeButtonText, ui::ControlState::normal);
  closeButton_->setTitleColor(configuration_->closeButtonTextColor, ui::ControlState::normal);
  closeButton_->setTintColor(configuration_->closeButtonTextColor);
}

KivoAdInfo KivoLightPopupViewController::popupAdInfo() const {
  return KivoAdInfoInternal::make(KivoAdFormat::lightPopup, unit_.unitId, std::nullopt, std::nullopt);
}

// Numbers start at 1 and rise with each showing, so delayed work can tell its own showing from a
// later one: once showing 2 has begun, isShowing(1) is false.
std::uint64_t KivoLightPopupViewController::beginShowing() {
  showing_ = std::make_unique<Showing>();
  showing_->number = ++showings_;
  return showing_->number;
}

void KivoLightPopupViewController::abandonShowing() { showing_.reset(); }

void KivoLightPopupViewController::scheduleDismissTimer(platform::Duration after) {
  if (!showing_ || showing_->dismissing) return;
  showing_->dismissTimer.start(after, platform::bindWeak(this, &KivoLightPopupViewController::handleDismissTimer));
}

// While another controller is presented over the popup, the timer is armed again for 3 seconds at
// a time. A page closed 7 seconds after the first expiry lets the popup close at the third
// recheck, at 9 seconds.
void KivoLightPopupViewController::handleDismissTimer() {
  // A page the ad opened over the popup keeps it up.
  if (presentedViewController()) return scheduleDismissTimer(3s);
  dismissPopup();
}

void KivoLightPopupViewController::handleCloseButtonTapped() { dismissPopup(); }

void KivoLightPopupViewController::dismissPopup() {
  // A second tap while the first dismissal runs must not dismiss again.
  if (!showing_ || showing_->dismissing) return;
  showing_->dismissTimer.stop();
  // Set before the dismissal is queued, so a tap in between is ignored and scheduleDismissTimer()
  // no longer arms the timer. The showing itself stays until the popup has disappeared.
  showing_->dismissing = true;
  platform::MainQueue::async(
      platform::bindWeak(this, [](KivoLightPopupViewController& controller) { controller.dismiss(true); }));
}

void KivoLightPopupViewController::viewDidDisappear(bool animated) {
  ui::ViewController::viewDidDisappear(animated);
  // A full-screen page presented over the popup also makes it disappear; only a dismissal ends the
  // showing.
  if (isBeingDismissed()) endShowing();
}

void KivoLightPopupViewController::endShowing() {
  if (!showing_) return;
  // Cleared before the callback, so the listener finds isShowing() false and a showing it starts
  // is not wiped out here. A repeated call stops at the check above, which keeps onDismiss to once
  // per showing.
  showing_.reset();
  if (const auto& onDismiss = listener_->onDismiss()) onDismiss(popupAdInfo());
}

}  // namespace kivo
