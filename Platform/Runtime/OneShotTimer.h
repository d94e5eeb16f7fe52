#pragma once

#include "Platform/Runtime/TimerBase.h"

namespace platform {

// Runs a task once, `delay` after start(), on the main run loop. The timer is no longer running
// while its task runs, so the task may start it again.
class OneShotTimer final : public TimerBase {
 public:
  OneShotTimer() = default;

  void start(Duration delay, Task task, TimerMode mode = TimerMode::defaultMode) {
    schedule(delay, false, std::move(task), mode);
  }
};

}  // namespace platform
