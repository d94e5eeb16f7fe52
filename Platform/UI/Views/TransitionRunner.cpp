#include "Platform/UI/Views/TransitionRunner.h"

#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"

namespace platform::ui {

void runAfterTransition(double seconds, std::function<void()> completion) {
  if (seconds <= 0) {
    MainQueue::async(std::move(completion));
    return;
  }
  // Nobody owns a transition, so it waits as a delayed task rather than a timer kept by an owner.
  BackgroundPool::shared().postDelayed(
      TaskPriority::userInitiated, Duration(seconds),
      [completion = std::move(completion)]() mutable { MainQueue::async(std::move(completion)); });
}

}  // namespace platform::ui
