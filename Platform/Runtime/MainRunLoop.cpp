#include "Platform/Runtime/MainRunLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/ThreadContext.h"
#include "Platform/Runtime/Timer.h"

namespace platform {

MainRunLoop& MainRunLoop::shared() {
  static MainRunLoop* loop = new MainRunLoop();  // lives for the process
  return *loop;
}

void MainRunLoop::run() {
  detail::bindMainThread(std::this_thread::get_id());
  std::unique_lock lock(mutex_);
  running_ = true;
  stopRequested_ = false;
  while (!stopRequested_) {
    if (!tasks_.empty()) {
      Task task = std::move(tasks_.front());
      tasks_.pop_front();
      lock.unlock();
      task();
      task = nullptr;
      lock.lock();
      continue;
    }
    lock.unlock();
    const bool fired = fireNextDueTimer(Clock::current().monotonicNow());
    lock.lock();
    if (fired) continue;
    const uint64_t seen = generation_;
    auto woken = [&] { return stopRequested_ || !tasks_.empty() || generation_ != seen; };
    if (auto next = nextTimerFireTimeLocked()) {
      using namespace std::chrono;
      const auto deadline = steady_clock::time_point(duration_cast<steady_clock::duration>(duration<double>(*next)));
      wake_.wait_until(lock, deadline, woken);
    } else {
      wake_.wait(lock, woken);
    }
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
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
  wake_.notify_all();
}

bool MainRunLoop::runNextTask() {
  std::unique_lock lock(mutex_);
  if (tasks_.empty()) return false;
  Task task = std::move(tasks_.front());
  tasks_.pop_front();
  lock.unlock();
  task();
  return true;
}

bool MainRunLoop::eligibleLocked(const Timer& timer) const {
  return timer.mode_ == TimerMode::common || mode_ == RunLoopMode::defaultMode;
}

bool MainRunLoop::fireNextDueTimer(double monotonicNow) {
  std::shared_ptr<Timer> due;
  {
    std::lock_guard lock(mutex_);
    for (const auto& timer : timers_) {
      if (!eligibleLocked(*timer) || timer->fireDate_ > monotonicNow) continue;
      if (!due || timer->fireDate_ < due->fireDate_ ||
          (timer->fireDate_ == due->fireDate_ && timer->sequence_ < due->sequence_)) {
        due = timer;
      }
    }
    if (!due) return false;
    if (due->repeats_) {
      // Missed firings are skipped: the next one is the first multiple of the interval after now.
      double next = due->fireDate_ + due->interval_;
      if (next <= monotonicNow) next += std::ceil((monotonicNow - next) / due->interval_ + 1e-9) * due->interval_;
      due->fireDate_ = next;
    } else {
      due->valid_.store(false, std::memory_order_release);
      timers_.erase(std::find(timers_.begin(), timers_.end(), due));
    }
  }
  if (due->repeats_ && !due->isValid()) return true;
  due->block_(*due);
  return true;
}

std::optional<double> MainRunLoop::nextTimerFireTimeLocked() const {
  std::optional<double> next;
  for (const auto& timer : timers_) {
    if (!eligibleLocked(*timer)) continue;
    if (!next || timer->fireDate_ < *next) next = timer->fireDate_;
  }
  return next;
}

std::optional<double> MainRunLoop::nextTimerFireTime() const {
  std::lock_guard lock(mutex_);
  return nextTimerFireTimeLocked();
}

void MainRunLoop::addTimer(std::shared_ptr<Timer> timer) {
  const double now = Clock::current().monotonicNow();
  std::lock_guard lock(mutex_);
  if (!timer->isValid()) return;
  timer->fireDate_ = now + timer->interval_;
  timer->sequence_ = nextTimerSequence_++;
  timers_.push_back(std::move(timer));
  ++generation_;
  wake_.notify_all();
}

void MainRunLoop::removeTimer(const Timer* timer) {
  std::shared_ptr<Timer> removed;  // released outside the lock: its block may own anything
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
    std::vector<std::shared_ptr<Timer>> timers;
    {
      std::lock_guard lock(mutex_);
      if (tasks_.empty() && timers_.empty()) {
        mode_ = RunLoopMode::defaultMode;
        return;
      }
      tasks.swap(tasks_);
      timers.swap(timers_);
    }
    for (auto& timer : timers) timer->valid_.store(false, std::memory_order_release);
  }
}

}  // namespace platform
