/*
 * Finds a view controller that can present an SDK screen, and builds that screen: a black page
 * with a centred title and a close button. The screen does not dismiss itself; taps on the content
 * and the button only call onContentTap and onClose, which its owner sets. Presenter problems come
 * back as errors, so the lookup belongs before the presentation.
 */
#include "Platform/AdServing/Screen/AdScreenController.h"

#include "Platform/AdServing/AdServingError.h"
#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Graphics/Image.h"
#include "Platform/UI/Views/Window.h"

namespace platform::adserving {
namespace {

constexpr double kCloseButtonSide = 44;
constexpr double kCloseButtonMargin = 8;

}  // namespace

AdScreenController::AdScreenController(std::string title) : title_(std::move(title)) {
  setModalPresentationStyle(ui::ModalPresentationStyle::fullScreen);
}

Result<std::shared_ptr<ui::ViewController>> AdScreenController::presenterFor(
    const std::shared_ptr<ui::ViewController>& root) {
  auto presenter = root;
  if (!presenter) {
    auto window = ui::Window::keyWindow();
    presenter = window ? window->rootViewController() : nullptr;
    // Climbs to the topmost presented controller but stops just below an SDK screen. The check
    // further down then finds that screen and reports it, where climbing onto it would stack one
    // ad on another.
    while (presenter && presenter->presentedViewController()) {
      if (dynamic_cast<AdScreenController*>(presenter->presentedViewController().get())) break;
      presenter = presenter->presentedViewController();
    }
  }
  if (!presenter) {
    return makeError(ErrorCode::invalidArgument, "Invalid argument: no view controller to present from.");
  }
  // A given root is not climbed from, so it fails here if it presents anything at all. Without a
  // root, only an SDK screen can still be found at this point.
  if (auto presented = presenter->presentedViewController()) {
    if (dynamic_cast<AdScreenController*>(presented.get())) {
      return makeError(ErrorCode::adAlreadyUsed, "Another full-screen ad is already showing.");
    }
    return makeError(ErrorCode::invalidArgument, "Invalid argument: the view controller already presents another.");
  }
  if (!presenter->view()->window()) {
    return makeError(ErrorCode::invalidArgument, "Invalid argument: the view controller is not in a window.");
  }
  return presenter;
}

void AdScreenController::loadView() {
  auto content = std::make_shared<ui::View>();
  content->setBackgroundColor(ui::Color::black());
  // The controller owns this view, so a strong capture would form a cycle and neither would be
  // freed. The callback is read at tap time and may therefore be set after the view has loaded.
  content->addTapHandler([weak = weak_from_this()](const ui::Point&) {
    auto self = std::static_pointer_cast<AdScreenController>(weak.lock());
    if (self && self->onContentTap) self->onContentTap();
  });

  auto label = std::make_shared<ui::Label>();
  label->setText(title_);
  label->setTextColor(ui::Color::white());
  // Without this, constraints made from the label's frame would conflict with the ones activated
  // below.
  label->setTranslatesAutoresizingMaskIntoConstraints(false);
  content->addSubview(label);

  closeButton_ = std::make_shared<ui::Button>();
  closeButton_->setImage(ui::Image::systemImage("xmark"), ui::ControlState::normal);
  closeButton_->setTintColor(ui::Color::white());
  closeButton_->setTranslatesAutoresizingMaskIntoConstraints(false);
  closeButton_->addAction(ui::ControlEvent::touchUpInside, [weak = weak_from_this()] {
    auto self = std::static_pointer_cast<AdScreenController>(weak.lock());
    if (self && self->onClose) self->onClose();
  });
  content->addSubview(closeButton_);

  auto safeArea = content->safeAreaLayoutGuide();
  // The button follows the safe area while the title follows the whole view. With a safe area 390
  // wide starting at x = 0, y = 47, and a left-to-right layout, the button spans x 338 to 382 and
  // y 55 to 99.
  ui::LayoutConstraint::activate({
      label->centerXAnchor().constraintEqualTo(content->centerXAnchor()),
      label->centerYAnchor().constraintEqualTo(content->centerYAnchor()),
      closeButton_->topAnchor().constraintEqualTo(safeArea->topAnchor(), kCloseButtonMargin),
      closeButton_->trailingAnchor().constraintEqualTo(safeArea->trailingAnchor(), -kCloseButtonMargin),
      closeButton_->widthAnchor().constraintEqualToConstant(kCloseButtonSide),
      closeButton_->heightAnchor().constraintEqualToConstant(kCloseButtonSide),
  });
  setView(content);
}

}  // namespace platform::adserving
