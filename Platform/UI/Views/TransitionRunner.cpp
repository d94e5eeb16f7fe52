#include "Platform/UI/Views/TransitionRunner.h"

#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/Timer.h"

namespace platform::ui {

void runAfterTransition(double seconds, std::function<void()> completion) {
  if (seconds <= 0) {
    MainQueue::async(std::move(completion));
    return;
  }
  // The run loop keeps a scheduled timer until it fires.
  Timer::scheduled(seconds, false, [completion = std::move(completion)](Timer&) { completion(); });
}

}  // namespace platform::ui
