#pragma once

#include "Platform/Runtime/TimerBase.h"

namespace platform {

// Runs a task every `interval` after start() on the main run loop until stopped; firings missed
// while the loop was busy are skipped, not caught up.
class RepeatingTimer final : public TimerBase {
 public:
  RepeatingTimer() = default;

  void start(Duration interval, Task task, TimerMode mode = TimerMode::defaultMode) {
    schedule(interval, true, std::move(task), mode);
  }
};

}  // namespace platform
