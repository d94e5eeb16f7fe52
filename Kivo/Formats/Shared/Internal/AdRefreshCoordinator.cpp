#include "Kivo/Formats/Shared/Internal/AdRefreshCoordinator.h"

#include <utility>

#include "Platform/Base/BindWeak.h"
#include "Platform/Runtime/Application.h"
#include "Platform/Runtime/MainThreadCheck.h"
#include "Platform/UI/Views/Window.h"

namespace kivo {

namespace {
constexpr double kMinimumVisibleAlpha = 0.01;
}  // namespace

std::shared_ptr<AdRefreshCoordinator> AdRefreshCoordinator::make(std::weak_ptr<platform::ui::View> observedView) {
  const bool active = platform::Application::shared().state() == platform::ApplicationState::active;
  std::shared_ptr<AdRefreshCoordinator> coordinator(new AdRefreshCoordinator(std::move(observedView), active));
  coordinator->observeAppState();
  return coordinator;
}

AdRefreshCoordinator::AdRefreshCoordinator(std::weak_ptr<platform::ui::View> observedView, bool appActive)
    : isAppActive_(appActive), observedView_(std::move(observedView)) {}

void AdRefreshCoordinator::observeAppState() {
  auto& center = platform::NotificationCenter::defaultCenter();
  cancellables_.push_back(
      center.addObserver(platform::kApplicationDidBecomeActiveNotification,
                         platform::bindWeak(this, [](AdRefreshCoordinator& self, const platform::Notification&) {
                           self.isAppActive_ = true;
                           self.evaluateVisibility();
                         })));
  cancellables_.push_back(
      center.addObserver(platform::kApplicationDidEnterBackgroundNotification,
                         platform::bindWeak(this, [](AdRefreshCoordinator& self, const platform::Notification&) {
                           self.isAppActive_ = false;
                           self.stopRefreshTimer();
                         })));
}

void AdRefreshCoordinator::evaluateVisibility() {
  PLATFORM_DCHECK_MAIN_THREAD();
  const auto view = observedView_.lock();
  if (!view) return;
  const bool visible = isViewVisible(*view);
  isVisible_ = visible;
  if (visible) {
    startRefreshTimer();
  } else {
    stopRefreshTimer();
  }
}

bool AdRefreshCoordinator::isViewVisible(const platform::ui::View& view) const {
  if (!isAppActive_.get()) return false;
  const auto window = view.window();
  if (!window) return false;
  if (view.isHidden() || view.alpha() <= kMinimumVisibleAlpha) return false;
  return view.convertRect(view.bounds(), window.get()).intersects(window->bounds());
}

void AdRefreshCoordinator::startRefreshTimer() {
  PLATFORM_DCHECK_MAIN_THREAD();
  if (timer_.isRunning() || !(refreshInterval_.count() > 0)) return;
  timer_.start(refreshInterval_, platform::bindWeak(this, &AdRefreshCoordinator::handleRefreshTimer));
}

void AdRefreshCoordinator::stopRefreshTimer() {
  PLATFORM_DCHECK_MAIN_THREAD();
  timer_.stop();
}

void AdRefreshCoordinator::handleRefreshTimer() {
  // The live state: an overlay may have made the application inactive without a notification here.
  if (platform::Application::shared().state() != platform::ApplicationState::active) return;
  if (refreshHandler_) refreshHandler_();
}

}  // namespace kivo
