#pragma once

#include <atomic>
#include <cstdint>

#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/Task.h"

namespace platform::detail {

// One timer as the main run loop keeps it. A timer handle makes it and is the only one to stop it.
struct ScheduledTimer {
  ScheduledTimer(double interval, bool repeats, TimerMode mode, Task task)
      : interval(interval), repeats(repeats), mode(mode), task(std::move(task)) {}

  const double interval;  // seconds
  const bool repeats;
  const TimerMode mode;
  // A one-shot timer hands its task over when it fires; a repeating one keeps it to the end, even
  // past a stop, as the task may be running at that moment.
  Task task;
  // Cleared once, by whichever comes first: a stop, or the firing of a one-shot timer.
  std::atomic<bool> running{true};
  // Guarded by the run loop's mutex.
  double fireDate = 0;
  uint64_t sequence = 0;
};

}  // namespace platform::detail
