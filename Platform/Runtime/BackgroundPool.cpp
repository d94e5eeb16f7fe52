#include "Platform/Runtime/BackgroundPool.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "Platform/Runtime/BriefPoll.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/SteadyDeadline.h"
#include "Platform/Runtime/ThreadContext.h"

namespace platform {
namespace {
// How recently a polling worker must have looked for work to be trusted to take it.
constexpr double kPollerFresh = 20e-6;

template <class Item>
bool readyAfter(const Item& a, const Item& b) {
  if (a.priority != b.priority) return a.priority < b.priority;
  return a.sequence > b.sequence;
}

template <class Item>
bool dueAfter(const Item& a, const Item& b) {
  if (a.due != b.due) return a.due > b.due;
  return a.sequence > b.sequence;
}
}  // namespace

// How the workers share the work without waking each other for nothing:
// - a ready item is taken by a worker that is polling (and has looked lately) or already waking;
//   only when there are more items than those is one sleeping worker woken, through its own
//   condition variable;
// - one sleeping worker, the keeper, waits for the earliest delayed item to come due; the others
//   sleep with no deadline, so a deadline wakes one thread, not the whole pool.

BackgroundPool& BackgroundPool::shared() {
  static BackgroundPool* pool = new BackgroundPool();  // lives for the process; workers never join at exit
  return *pool;
}

void BackgroundPool::post(TaskPriority priority, Task task) {
  Sleeper* woken = nullptr;
  {
    std::lock_guard lock(mutex_);
    ready_.push_back(Item{priority, sequence_++, 0, std::move(task)});
    std::push_heap(ready_.begin(), ready_.end(), readyAfter<Item>);
    publishQueuesLocked();
    if (manual_) return;
    startWorkersLocked();
    if (ready_.size() > awakePollersLocked() + waking_) woken = signalSleeperLocked();
  }
  // After unlocking: a worker woken under the lock would only block on it again.
  if (woken) woken->wake.notify_one();
}

void BackgroundPool::postDelayed(TaskPriority priority, Duration delay, Task task) {
  // Due at once (or no real delay at all): a plain post.
  if (!(delay.count() > 0)) return post(priority, std::move(task));
  const double due = Clock::current().monotonicNow() + delay.count();
  std::lock_guard lock(mutex_);
  const uint64_t sequence = sequence_++;
  delayed_.push_back(Item{priority, sequence, due, std::move(task)});
  std::push_heap(delayed_.begin(), delayed_.end(), dueAfter<Item>);
  publishQueuesLocked();
  if (manual_) return;
  startWorkersLocked();
  if (keeper_ && delayed_.front().sequence == sequence) {
    // Earlier than what the keeper waits for: it wakes and waits again for this one.
    signalLocked(*std::exchange(keeper_, nullptr)).wake.notify_one();
  } else {
    keepDeadlineWatchedLocked();
  }
}

void BackgroundPool::startWorkersLocked() {
  if (!workers_.empty()) return;
  for (Sleeper& sleeper : sleepers_) workers_.emplace_back([this, &sleeper] { workerLoop(sleeper); });
}

void BackgroundPool::publishQueuesLocked() {
  hasReady_.store(!ready_.empty(), std::memory_order_relaxed);
  earliestDue_.store(delayed_.empty() ? std::numeric_limits<double>::infinity() : delayed_.front().due,
                     std::memory_order_relaxed);
}

bool BackgroundPool::promoteDueLocked(double monotonicNow) {
  bool promoted = false;
  while (!delayed_.empty() && delayed_.front().due <= monotonicNow) {
    std::pop_heap(delayed_.begin(), delayed_.end(), dueAfter<Item>);
    ready_.push_back(std::move(delayed_.back()));
    delayed_.pop_back();
    std::push_heap(ready_.begin(), ready_.end(), readyAfter<Item>);
    promoted = true;
  }
  if (promoted) publishQueuesLocked();
  return promoted;
}

bool BackgroundPool::popReadyLocked(Task& task) {
  if (ready_.empty()) return false;
  std::pop_heap(ready_.begin(), ready_.end(), readyAfter<Item>);
  task = std::move(ready_.back().task);
  ready_.pop_back();
  publishQueuesLocked();
  return true;
}

BackgroundPool::Sleeper& BackgroundPool::signalLocked(Sleeper& sleeper) {
  sleeper.signalled = true;
  ++waking_;
  return sleeper;
}

BackgroundPool::Sleeper* BackgroundPool::signalSleeperLocked() {
  if (!idle_.empty()) {
    Sleeper* sleeper = idle_.back();
    idle_.pop_back();
    return &signalLocked(*sleeper);
  }
  // The keeper's deadline then passes to the next worker that goes to sleep.
  if (keeper_) return &signalLocked(*std::exchange(keeper_, nullptr));
  return nullptr;
}

unsigned BackgroundPool::awakePollersLocked() const {
  if (polling_ == 0) return 0;
  // A poller that has not looked for a while was put off its CPU (a busy machine): it may not look
  // again for milliseconds, so work is not left to it.
  const double lastLook = lastPollerLook_.load(std::memory_order_relaxed);
  return Clock::current().monotonicNow() - lastLook < kPollerFresh ? polling_ : 0;
}

void BackgroundPool::wakeForReadyWorkLocked() {
  while (ready_.size() > awakePollersLocked() + waking_) {
    Sleeper* sleeper = signalSleeperLocked();
    if (!sleeper) return;
    sleeper->wake.notify_one();
  }
}

void BackgroundPool::keepDeadlineWatchedLocked() {
  // A worker polling or waking becomes the keeper when it goes back to sleep with nothing to do.
  if (delayed_.empty() || keeper_ || polling_ + waking_ > 0 || idle_.empty()) return;
  signalSleeperLocked()->wake.notify_one();
}

void BackgroundPool::workerLoop(Sleeper& self) {
  detail::ScopedPoolWork poolWork;
  std::unique_lock lock(mutex_);
  bool ranWork = false;
  while (!shuttingDown_) {
    promoteDueLocked(Clock::current().monotonicNow());
    Task task;
    if (popReadyLocked(task)) {
      wakeForReadyWorkLocked();
      keepDeadlineWatchedLocked();
      lock.unlock();
      task();
      task = nullptr;
      lock.lock();
      ranWork = true;
      continue;
    }
    if (ranWork) {
      ranWork = false;
      pollForWork(lock);
      continue;
    }
    sleepLocked(lock, self);
  }
}

void BackgroundPool::pollForWork(std::unique_lock<std::mutex>& lock) {
  ++polling_;
  lock.unlock();
  poll_([this] {
    const double now = Clock::current().monotonicNow();
    lastPollerLook_.store(now, std::memory_order_relaxed);
    return hasReady_.load(std::memory_order_relaxed) || earliestDue_.load(std::memory_order_relaxed) <= now;
  });
  lock.lock();
  --polling_;
}

void BackgroundPool::sleepLocked(std::unique_lock<std::mutex>& lock, Sleeper& self) {
  self.signalled = false;
  const auto woken = [&] { return self.signalled || shuttingDown_; };
  if (!delayed_.empty() && !keeper_) {
    keeper_ = &self;
    detail::waitUntilDeadline(self.wake, lock, delayed_.front().due, woken);
    if (keeper_ == &self) keeper_ = nullptr;
  } else {
    idle_.push_back(&self);
    self.wake.wait(lock, woken);
    if (!self.signalled) idle_.erase(std::find(idle_.begin(), idle_.end(), &self));
  }
  if (self.signalled) --waking_;
}

void BackgroundPool::setManual(bool manual) {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    manual_ = manual;
    if (!manual) {
      if (ready_.empty() && delayed_.empty()) return;
      startWorkersLocked();
      wakeForReadyWorkLocked();
      keepDeadlineWatchedLocked();
      return;
    }
    shuttingDown_ = true;
    for (Sleeper& sleeper : sleepers_) sleeper.wake.notify_all();
    workers.swap(workers_);
  }
  for (auto& worker : workers) worker.join();
  std::lock_guard lock(mutex_);
  shuttingDown_ = false;
  idle_.clear();
  keeper_ = nullptr;
  polling_ = waking_ = 0;
}

bool BackgroundPool::isManual() const {
  std::lock_guard lock(mutex_);
  return manual_;
}

bool BackgroundPool::runNextTask(double monotonicNow) {
  Task task;
  {
    std::lock_guard lock(mutex_);
    promoteDueLocked(monotonicNow);
    if (!popReadyLocked(task)) return false;
  }
  detail::ScopedPoolWork poolWork;
  task();
  return true;
}

std::optional<double> BackgroundPool::nextDelayedTime() const {
  std::lock_guard lock(mutex_);
  if (delayed_.empty()) return std::nullopt;
  return delayed_.front().due;
}

void BackgroundPool::discardAll() {
  for (;;) {
    std::vector<Item> ready, delayed;
    {
      std::lock_guard lock(mutex_);
      if (ready_.empty() && delayed_.empty()) return;
      ready.swap(ready_);
      delayed.swap(delayed_);
      publishQueuesLocked();
    }
  }
}

}  // namespace platform
