#pragma once

#include <memory>

#include "Platform/Runtime/Duration.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/Task.h"

namespace platform {

namespace detail {
struct ScheduledTimer;
}

// What the one-shot and the repeating timer share: a handle, kept by its owner as a member, to at
// most one timer on the main run loop. Starting again replaces the pending timer. Start, stop and
// isRunning() belong to the main thread. Destroying the handle stops its timer on whichever thread
// the owner goes away, so no owner stops one by hand; a task that may be running at that moment
// holds its owner weakly.
class TimerBase {
 public:
  TimerBase(const TimerBase&) = delete;
  TimerBase& operator=(const TimerBase&) = delete;

  // The task will not run, unless it is running now.
  void stop();
  bool isRunning() const;

 protected:
  TimerBase() = default;
  ~TimerBase();

  void schedule(Duration delay, bool repeats, Task task, TimerMode mode);

 private:
  void cancel();

  std::shared_ptr<detail::ScheduledTimer> scheduled_;
};

}  // namespace platform
