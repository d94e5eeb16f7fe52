#pragma once

#include <cstddef>
#include <optional>

#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Duration.h"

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
  void advanceBy(Duration delay);
  // Advances to each next delayed task until none remains. Returns false if work kept coming
  // (a repeating timer) after `maxSteps` steps.
  bool fastForwardUntilNoTasksRemain(std::size_t maxSteps = 100000);
  // Drops every pending main-queue task, timer and pool task without running it, as the end of
  // the process would.
  void discardPendingTasks();
  // Timers waiting on the main run loop, whatever its mode.
  std::size_t pendingTimerCount() const;

  // Tears down every process-wide object and resets the stand-ins' scripting, as if the process
  // had ended: the next use makes each of them anew. Call with no work running; also usable
  // without an environment (a benchmark on the real main run loop).
  static void resetProcessState();

 private:
  bool runOneReadyItem();
  static std::optional<double> nextDueTime();

  ManualClock clock_;
};

}  // namespace platform
