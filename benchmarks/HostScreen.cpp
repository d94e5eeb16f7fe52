#include "benchmarks/HostScreen.h"

#include "Platform/AdServing/Screen/AdScreenController.h"

namespace bench {
namespace {

// A phone's screen, in points.
constexpr double kScreenWidth = 390;
constexpr double kScreenHeight = 844;

}  // namespace

HostScreen::HostScreen()
    : window_(std::make_shared<platform::ui::Window>(platform::ui::Rect(0, 0, kScreenWidth, kScreenHeight))),
      rootController_(std::make_shared<platform::ui::ViewController>()) {
  window_->setRootViewController(rootController_);
  window_->makeKeyAndVisible();
}

bool HostScreen::closeAdScreen() const {
  auto screen =
      std::dynamic_pointer_cast<platform::adserving::AdScreenController>(rootController_->presentedViewController());
  if (!screen || !screen->closeButton()) return false;
  window_->layoutIfNeeded();
  const auto& button = *screen->closeButton();
  const platform::ui::Rect frame = button.convertRect(button.bounds(), nullptr);
  return window_->tap({frame.midX(), frame.midY()});
}

}  // namespace bench
