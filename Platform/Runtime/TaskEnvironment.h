#pragma once

#include <cstddef>

#include "Platform/Runtime/Clock.h"

namespace platform {

// Tests only. While one exists, time is a manual clock that moves only when the test says so,
// and the calling thread (the main thread) runs every piece of work: main queue, timers, dispatch
// queues, operation queues and the background pool. Work still pending at destruction is dropped.
class TaskEnvironment {
 public:
  explicit TaskEnvironment(double wallStart = 1767225600.0);
  ~TaskEnvironment();
  TaskEnvironment(const TaskEnvironment&) = delete;
  TaskEnvironment& operator=(const TaskEnvironment&) = delete;

  ManualClock& clock() { return clock_; }
  const ManualClock& clock() const { return clock_; }

  // Runs everything that is ready now, including work that it posts; time stands still.
  void runUntilIdle();
  // Moves time forward, running every timer and delayed task when it comes due, in time order.
  void advanceBy(double seconds);
  // Advances to each next delayed task until none remains. Returns false if work kept coming
  // (a repeating timer) after `maxSteps` steps.
  bool fastForwardUntilNoTasksRemain(std::size_t maxSteps = 100000);

 private:
  bool runOneReadyItem();
  void discardPending();

  ManualClock clock_;
};

}  // namespace platform
