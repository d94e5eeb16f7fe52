#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Reactive/CurrentValueSubject.h"
#include "Platform/Reactive/Publisher.h"
#include "Platform/Runtime/Duration.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Runtime/OneShotTimer.h"
#include "Platform/UI/Views/View.h"

namespace kivo {

// Decides whether one ad view is seen, publishes that and the application's activity, and runs
// the view's one-shot refresh timer. Main thread only.
class AdRefreshCoordinator final : public std::enable_shared_from_this<AdRefreshCoordinator> {
 public:
  // Observes `view` (held weakly) and the application's activity from now on.
  static std::shared_ptr<AdRefreshCoordinator> make(std::weak_ptr<platform::ui::View> observedView);

  // Published on every assignment, and once with the current value to each new subscriber.
  platform::Publisher<bool> isVisiblePublisher() const { return isVisible_.publisher(); }
  platform::Publisher<bool> isAppActivePublisher() const { return isAppActive_.publisher(); }
  bool isVisible() const { return isVisible_.get(); }
  bool isAppActive() const { return isAppActive_.get(); }

  // Takes the view's visibility again; while visible a refresh is kept pending, otherwise none.
  void evaluateVisibility();
  // Seen means: the application active; in a window; the view itself neither hidden nor at alpha
  // 0.01 or less (its ancestors do not count); its bounds meeting the window's (a view of no size
  // yet inside the window or on its edge meets them).
  bool isViewVisible(const platform::ui::View& view) const;

  // Starts the refresh timer unless one is pending or the interval is not greater than 0 (nor a
  // number at all).
  void startRefreshTimer();
  void stopRefreshTimer();
  bool isRefreshPending() const { return timer_.isRunning(); }

  platform::Duration refreshInterval() const { return refreshInterval_; }
  void setRefreshInterval(platform::Duration interval) { refreshInterval_ = interval; }
  void setRefreshHandler(std::function<void()> handler) { refreshHandler_ = std::move(handler); }

 private:
  AdRefreshCoordinator(std::weak_ptr<platform::ui::View> observedView, bool appActive);
  void observeAppState();
  void handleRefreshTimer();

  platform::Published<bool> isVisible_{false};
  platform::Published<bool> isAppActive_;
  std::weak_ptr<platform::ui::View> observedView_;
  platform::OneShotTimer timer_;
  std::vector<platform::ObservationToken> cancellables_;
  platform::Duration refreshInterval_{0};
  std::function<void()> refreshHandler_;
};

}  // namespace kivo
