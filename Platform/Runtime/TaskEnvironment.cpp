#include "Platform/Runtime/TaskEnvironment.h"

#include <algorithm>
#include <optional>
#include <thread>

#include "Platform/Runtime/Application.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/ThreadContext.h"

namespace platform {
namespace {
std::optional<double> earliest(std::optional<double> a, std::optional<double> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}
std::optional<double> nextDueTime() {
  return earliest(MainRunLoop::shared().nextTimerFireTime(), BackgroundPool::shared().nextDelayedTime());
}
}  // namespace

TaskEnvironment::TaskEnvironment(double wallStart) : clock_(wallStart) {
  BackgroundPool::shared().setManual(true);
  discardPending();
  detail::bindMainThread(std::this_thread::get_id());
  Clock::setCurrent(&clock_);
}

TaskEnvironment::~TaskEnvironment() {
  discardPending();
  Application::shared().setState(ApplicationState::active);
  Clock::setCurrent(nullptr);
  BackgroundPool::shared().setManual(false);
}

void TaskEnvironment::discardPending() {
  MainRunLoop::shared().discardAll();
  BackgroundPool::shared().discardAll();
  MainRunLoop::shared().discardAll();
}

bool TaskEnvironment::runOneReadyItem() {
  const double now = clock_.monotonicNow();
  if (MainRunLoop::shared().runNextTask()) return true;
  if (MainRunLoop::shared().fireNextDueTimer(now)) return true;
  return BackgroundPool::shared().runNextTask(now);
}

void TaskEnvironment::runUntilIdle() {
  while (runOneReadyItem()) {
  }
}

void TaskEnvironment::advanceBy(double seconds) {
  const double target = clock_.monotonicNow() + std::max(0.0, seconds);
  for (;;) {
    runUntilIdle();
    const auto next = nextDueTime();
    if (!next || *next > target) break;
    clock_.advanceMonotonicTo(*next);
  }
  clock_.advanceMonotonicTo(target);
  runUntilIdle();
}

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
