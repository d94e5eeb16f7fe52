#include "Platform/Runtime/Timer.h"

#include <algorithm>

namespace platform {
namespace {
// As the platform does, a timer never repeats faster than every 0.1 ms.
constexpr double kMinimumInterval = 0.0001;
}  // namespace

Timer::Timer(double interval, bool repeats, Block block, TimerMode mode)
    : interval_(std::max(interval, repeats ? kMinimumInterval : 0.0)),
      repeats_(repeats),
      mode_(mode),
      block_(std::move(block)) {}

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Block block, TimerMode mode) {
  auto timer = std::make_shared<Timer>(interval, repeats, std::move(block), mode);
  MainRunLoop::shared().addTimer(timer);
  return timer;
}

void Timer::invalidate() {
  if (valid_.exchange(false, std::memory_order_acq_rel)) MainRunLoop::shared().removeTimer(this);
}

}  // namespace platform
