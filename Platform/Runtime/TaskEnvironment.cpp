/*
 * Drives the main run loop and the background pool by hand from one thread, against a manual
 * clock. Construction makes the pool manual, drops leftover work and installs the clock. Ready
 * items then run one at a time until none is left, and time moves only between such drains.
 */
#include "Platform/Runtime/TaskEnvironment.h"

#include <algorithm>
#include <optional>
#include <thread>

#include "Platform/Runtime/Application.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/ResetRegistry.h"
#include "Platform/Runtime/SteadyDeadline.h"
#include "Platform/Runtime/ThreadContext.h"

namespace platform {
namespace {
// A time the real clock could never reach is never due here either.
std::optional<double> earliest(std::optional<double> a, std::optional<double> b) {
  if (a && !detail::steadyDeadline(*a)) a.reset();
  if (b && !detail::steadyDeadline(*b)) b.reset();
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}
}  // namespace

std::optional<double> TaskEnvironment::nextDueTime() {
  return earliest(MainRunLoop::shared().nextTimerFireTime(), BackgroundPool::shared().nextDelayedTime());
}

TaskEnvironment::TaskEnvironment(double wallStart) : clock_(wallStart) {
  BackgroundPool::shared().setManual(true);
  discardPendingTasks();
  detail::bindMainThread(std::this_thread::get_id());
  Clock::setCurrent(&clock_);
}

TaskEnvironment::~TaskEnvironment() {
  discardPendingTasks();
  Application::shared().setState(ApplicationState::active);
  // The clock is a member, so it must not stay installed once this object is gone.
  Clock::setCurrent(nullptr);
  BackgroundPool::shared().setManual(false);
}

void TaskEnvironment::discardPendingTasks() {
  MainRunLoop::shared().discardAll();
  BackgroundPool::shared().discardAll();
  // Destroying the pool's tasks can run destructors that post to the main loop, so it is emptied
  // again.
  MainRunLoop::shared().discardAll();
}

std::size_t TaskEnvironment::pendingTimerCount() const { return MainRunLoop::shared().timerCount(); }

void TaskEnvironment::resetProcessState() { ResetRegistry::resetAll(); }

bool TaskEnvironment::runOneReadyItem() {
  // Main-loop work goes first, so what a pool task posts there runs before the next pool task.
  const double now = clock_.monotonicNow();
  if (MainRunLoop::shared().runNextTask()) return true;
  if (MainRunLoop::shared().fireNextDueTimer(now)) return true;
  return BackgroundPool::shared().runNextTask(now);
}

void TaskEnvironment::runUntilIdle() {
  while (runOneReadyItem()) {
  }
}

// From 10 with a delay of 5 and a timer due at 12, the clock stops at 12 for the timer, then at
// 15. A negative delay counts as 0.
void TaskEnvironment::advanceBy(Duration delay) {
  const double target = clock_.monotonicNow() + std::max(0.0, delay.count());
  for (;;) {
    runUntilIdle();
    const auto next = nextDueTime();
    if (!next || *next > target) break;
    clock_.advanceMonotonicTo(*next);
  }
  clock_.advanceMonotonicTo(target);
  runUntilIdle();
}

// The limit counts moves of the clock, not the items run in each drain.
bool TaskEnvironment::fastForwardUntilNoTasksRemain(std::size_t maxSteps) {
  for (std::size_t step = 0; step < maxSteps; ++step) {
    runUntilIdle();
    const auto next = nextDueTime();
    if (!next) return true;
    clock_.advanceMonotonicTo(*next);
  }
  return false;
}

}  // namespace platform
