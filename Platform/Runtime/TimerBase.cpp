#include "Platform/Runtime/TimerBase.h"

#include <algorithm>

#include "Platform/Runtime/MainThreadCheck.h"
#include "Platform/Runtime/ScheduledTimer.h"

namespace platform {
namespace {
// As the platform does, a timer never repeats faster than every 0.1 ms.
constexpr double kMinimumInterval = 0.0001;
}  // namespace

TimerBase::~TimerBase() { cancel(); }

void TimerBase::schedule(Duration delay, bool repeats, Task task, TimerMode mode) {
  PLATFORM_DCHECK_MAIN_THREAD();
  cancel();
  // Not `max(delay, 0)`: a NaN delay would stay NaN and never come due.
  const double seconds = delay.count() > 0 ? delay.count() : 0.0;
  scheduled_ = std::make_shared<detail::ScheduledTimer>(repeats ? std::max(seconds, kMinimumInterval) : seconds,
                                                        repeats, mode, std::move(task));
  MainRunLoop::shared().addTimer(scheduled_);
}

void TimerBase::stop() {
  PLATFORM_DCHECK_MAIN_THREAD();
  cancel();
}

bool TimerBase::isRunning() const {
  PLATFORM_DCHECK_MAIN_THREAD();
  return scheduled_ && scheduled_->running.load(std::memory_order_acquire);
}

void TimerBase::cancel() {
  const std::shared_ptr<detail::ScheduledTimer> timer = std::move(scheduled_);
  if (timer && timer->running.exchange(false, std::memory_order_acq_rel))
    MainRunLoop::shared().removeTimer(timer.get());
}

}  // namespace platform
