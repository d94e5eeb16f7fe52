/*
 * Holds the application's state and announces each change of it. The new state is stored before
 * the notifications are posted, so an observer that reads state() sees where the application is
 * going, not where it was.
 */
#include "Platform/Runtime/Application.h"

#include <vector>

#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Runtime/ResetRegistry.h"

namespace platform {

Application& Application::shared() {
  // Lives for the process. A fresh process starts active, and nobody hears of it.
  static Application* application = ResetRegistry::keep(new Application(), [](Application& made) {
    made.state_.store(ApplicationState::active, std::memory_order_release);
  });
  return *application;
}

void Application::setState(ApplicationState next) {
  using S = ApplicationState;
  const S previous = state_.exchange(next, std::memory_order_acq_rel);
  if (previous == next) return;
  std::vector<const char*> names;
  // Leaving comes before arriving: active to background posts WillResignActive, then
  // DidEnterBackground; background to active posts WillEnterForeground, then DidBecomeActive.
  if (previous == S::active) names.push_back(kApplicationWillResignActiveNotification);
  if (previous == S::background) names.push_back(kApplicationWillEnterForegroundNotification);
  if (next == S::background) names.push_back(kApplicationDidEnterBackgroundNotification);
  if (next == S::active) names.push_back(kApplicationDidBecomeActiveNotification);
  for (const char* name : names) NotificationCenter::defaultCenter().post(name, this);
}

}  // namespace platform
