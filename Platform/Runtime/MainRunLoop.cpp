/*
 * Runs posted tasks and timers on one thread, with the mutex released during each callback so that
 * it may post, stop or add timers. `run` empties the task queue first, then fires at most one due
 * timer, then may poll briefly, and sleeps only when none of these gave it a reason to go round
 * again. Other threads change the shared state under the mutex, and `generation_` tells a sleeping
 * loop that its deadline may be stale. A manual driver takes the same steps through `runNextTask`
 * and `fireNextDueTimer`.
 */
#include "Platform/Runtime/MainRunLoop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/ScheduledTimer.h"
#include "Platform/Runtime/SteadyDeadline.h"
#include "Platform/Runtime/ThreadContext.h"

namespace platform {
namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();
}  // namespace

MainRunLoop& MainRunLoop::shared() {
  static MainRunLoop* loop = new MainRunLoop();  // lives for the process
  return *loop;
}

void MainRunLoop::run() {
  detail::bindMainThread(std::this_thread::get_id());
  std::unique_lock lock(mutex_);
  running_ = true;
  stopRequested_ = false;
  bool ranWork = false;
  while (!stopRequested_) {
    if (!tasks_.empty()) {
      Task task = std::move(tasks_.front());
      tasks_.pop_front();
      hasTasks_.store(!tasks_.empty(), std::memory_order_relaxed);
      lock.unlock();
      task();
      // Destroys the captures while the mutex is free; a destructor that posts here would
      // otherwise deadlock.
      task = nullptr;
      lock.lock();
      ranWork = true;
      continue;
    }
    lock.unlock();
    const bool fired = fireNextDueTimer(Clock::current().monotonicNow());
    // Work often answers work (a hop to the pool and back): look for it briefly before sleeping.
    const bool polled = ranWork && !fired;
    if (polled) poll_([this] { return hasTasks_.load(std::memory_order_relaxed); });
    lock.lock();
    if (fired || polled) {
      // After a poll this becomes false, so the next pass without work sleeps instead of polling
      // again. A fired timer counts as work and earns a new poll.
      ranWork = fired;
      continue;
    }
    // Read under the same lock as the deadline below: a timer added or a mode changed during the
    // sleep raises the counter, and the loop wakes to work out a new deadline.
    const uint64_t seen = generation_;
    auto woken = [&] { return stopRequested_ || !tasks_.empty() || generation_ != seen; };
    detail::waitUntilDeadline(wake_, lock, nextTimerFireTimeLocked().value_or(kNever), woken);
  }
  running_ = false;
}

void MainRunLoop::stop() {
  std::lock_guard lock(mutex_);
  stopRequested_ = true;
  wake_.notify_all();
}

bool MainRunLoop::isRunning() const {
  std::lock_guard lock(mutex_);
  return running_;
}

void MainRunLoop::setMode(RunLoopMode mode) {
  std::lock_guard lock(mutex_);
  mode_ = mode;
  ++generation_;
  wake_.notify_all();
}

RunLoopMode MainRunLoop::mode() const {
  std::lock_guard lock(mutex_);
  return mode_;
}

void MainRunLoop::post(Task task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    hasTasks_.store(true, std::memory_order_relaxed);
  }
  // After unlocking: the main thread woken under the lock would only block on it again.
  wake_.notify_all();
}

bool MainRunLoop::runNextTask() {
  std::unique_lock lock(mutex_);
  if (tasks_.empty()) return false;
  Task task = std::move(tasks_.front());
  tasks_.pop_front();
  hasTasks_.store(!tasks_.empty(), std::memory_order_relaxed);
  lock.unlock();
  task();
  return true;
}

bool MainRunLoop::eligibleLocked(const detail::ScheduledTimer& timer) const {
  return timer.running.load(std::memory_order_acquire) &&
         (timer.mode == TimerMode::common || mode_ == RunLoopMode::defaultMode);
}

bool MainRunLoop::fireNextDueTimer(double monotonicNow) {
  std::shared_ptr<detail::ScheduledTimer> due;
  Task oneShotTask;
  {
    std::lock_guard lock(mutex_);
    for (const auto& timer : timers_) {
      if (!eligibleLocked(*timer) || timer->fireDate > monotonicNow) continue;
      if (!due || timer->fireDate < due->fireDate ||
          (timer->fireDate == due->fireDate && timer->sequence < due->sequence)) {
        due = timer;
      }
    }
    if (!due) return false;
    if (due->repeats) {
      // Missed firings are skipped: the next one is the first multiple of the interval after now.
      double next = due->fireDate + due->interval;
      // With a date of 10, an interval of 2 and now at 15, `next` starts at 12, 1.5 rounds up to 2
      // intervals, and the timer fires next at 16. With now at exactly 14 the quotient is a whole
      // 1; the small addend pushes it up to 2, again giving 16, where 14 would be due again at
      // once.
      if (next <= monotonicNow) next += std::ceil((monotonicNow - next) / due->interval + 1e-9) * due->interval;
      due->fireDate = next;
    } else {
      timers_.erase(std::find(timers_.begin(), timers_.end(), due));
      // A stop on another thread that got here first wins; otherwise the timer is spent now, so its
      // task may start the handle again.
      if (!due->running.exchange(false, std::memory_order_acq_rel)) return true;
      oneShotTask = std::move(due->task);
    }
  }
  // The task may add or remove timers here, since the mutex is free, and `due` keeps this timer
  // alive meanwhile. A repeating timer is checked again because it may have been stopped since the
  // unlock.
  if (!due->repeats) {
    oneShotTask();
  } else if (due->running.load(std::memory_order_acquire)) {
    due->task();
  }
  return true;
}

std::optional<double> MainRunLoop::nextTimerFireTimeLocked() const {
  std::optional<double> next;
  for (const auto& timer : timers_) {
    // An overdue timer barred by the current mode must not set the deadline: it lies in the past
    // and cannot fire, so the loop would spin. `setMode` wakes the loop to count it again.
    if (!eligibleLocked(*timer)) continue;
    if (!next || timer->fireDate < *next) next = timer->fireDate;
  }
  return next;
}

std::optional<double> MainRunLoop::nextTimerFireTime() const {
  std::lock_guard lock(mutex_);
  return nextTimerFireTimeLocked();
}

std::size_t MainRunLoop::timerCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), [](const auto& timer) {
    return timer->running.load(std::memory_order_acquire);
  }));
}

void MainRunLoop::addTimer(std::shared_ptr<detail::ScheduledTimer> timer) {
  const double now = Clock::current().monotonicNow();
  std::lock_guard lock(mutex_);
  timer->fireDate = now + timer->interval;
  timer->sequence = nextTimerSequence_++;
  timers_.push_back(std::move(timer));
  ++generation_;
  wake_.notify_all();
}

void MainRunLoop::removeTimer(const detail::ScheduledTimer* timer) {
  std::shared_ptr<detail::ScheduledTimer> removed;  // released outside the lock: its task may own anything
  std::lock_guard lock(mutex_);
  auto it = std::find_if(timers_.begin(), timers_.end(), [&](const auto& t) { return t.get() == timer; });
  if (it == timers_.end()) return;
  removed = std::move(*it);
  timers_.erase(it);
  ++generation_;
}

void MainRunLoop::discardAll() {
  // Dropped work may release objects whose destructors post again: repeat until quiet.
  for (;;) {
    std::deque<Task> tasks;
    std::vector<std::shared_ptr<detail::ScheduledTimer>> timers;
    {
      std::lock_guard lock(mutex_);
      if (tasks_.empty() && timers_.empty()) {
        mode_ = RunLoopMode::defaultMode;
        return;
      }
      tasks.swap(tasks_);
      timers.swap(timers_);
      hasTasks_.store(false, std::memory_order_relaxed);
    }
    // Marked stopped first; the tasks and timers are then released at the end of this pass, with
    // the mutex free.
    for (auto& timer : timers) timer->running.store(false, std::memory_order_release);
  }
}

}  // namespace platform
