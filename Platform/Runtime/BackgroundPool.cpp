#include "Platform/Runtime/BackgroundPool.h"

#include <algorithm>

#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/SteadyDeadline.h"
#include "Platform/Runtime/ThreadContext.h"

namespace platform {
namespace {
// Pool work may block (an HTTP transfer, a synchronous queue); keep enough threads that a few
// blocked ones do not stall the rest.
constexpr unsigned kWorkerCount = 8;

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

BackgroundPool& BackgroundPool::shared() {
  static BackgroundPool* pool = new BackgroundPool();  // lives for the process; workers never join at exit
  return *pool;
}

void BackgroundPool::post(TaskPriority priority, Task task) {
  {
    std::lock_guard lock(mutex_);
    ready_.push_back(Item{priority, sequence_++, 0, std::move(task)});
    std::push_heap(ready_.begin(), ready_.end(), readyAfter<Item>);
    if (manual_) return;
    startWorkersLocked();
  }
  // After unlocking: a worker woken under the lock would only block on it again.
  wake_.notify_one();
}

void BackgroundPool::postDelayed(TaskPriority priority, Duration delay, Task task) {
  // Due at once (or no real delay at all): one worker takes it, rather than every worker waking to
  // look at the deadline.
  if (!(delay.count() > 0)) return post(priority, std::move(task));
  const double due = Clock::current().monotonicNow() + delay.count();
  std::lock_guard lock(mutex_);
  delayed_.push_back(Item{priority, sequence_++, due, std::move(task)});
  std::push_heap(delayed_.begin(), delayed_.end(), dueAfter<Item>);
  if (!manual_) {
    startWorkersLocked();
    wake_.notify_all();
  }
}

void BackgroundPool::startWorkersLocked() {
  if (!workers_.empty()) return;
  for (unsigned i = 0; i < kWorkerCount; ++i) workers_.emplace_back([this] { workerLoop(); });
}

void BackgroundPool::promoteDueLocked(double monotonicNow) {
  while (!delayed_.empty() && delayed_.front().due <= monotonicNow) {
    std::pop_heap(delayed_.begin(), delayed_.end(), dueAfter<Item>);
    ready_.push_back(std::move(delayed_.back()));
    delayed_.pop_back();
    std::push_heap(ready_.begin(), ready_.end(), readyAfter<Item>);
  }
}

bool BackgroundPool::popReadyLocked(Task& task) {
  if (ready_.empty()) return false;
  std::pop_heap(ready_.begin(), ready_.end(), readyAfter<Item>);
  task = std::move(ready_.back().task);
  ready_.pop_back();
  return true;
}

void BackgroundPool::workerLoop() {
  detail::ScopedPoolWork poolWork;
  std::unique_lock lock(mutex_);
  while (!shuttingDown_) {
    promoteDueLocked(Clock::current().monotonicNow());
    Task task;
    if (popReadyLocked(task)) {
      lock.unlock();
      task();
      task = nullptr;
      lock.lock();
      continue;
    }
    if (!delayed_.empty()) {
      // Woken by any new item, or by the shutdown.
      const uint64_t seen = sequence_;
      detail::waitUntilDeadline(wake_, lock, delayed_.front().due, [&] { return sequence_ != seen || shuttingDown_; });
    } else {
      wake_.wait(lock);
    }
  }
}

void BackgroundPool::setManual(bool manual) {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    manual_ = manual;
    if (!manual) {
      if (!ready_.empty() || !delayed_.empty()) {
        startWorkersLocked();
        wake_.notify_all();
      }
      return;
    }
    shuttingDown_ = true;
    wake_.notify_all();
    workers.swap(workers_);
  }
  for (auto& worker : workers) worker.join();
  std::lock_guard lock(mutex_);
  shuttingDown_ = false;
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
    }
  }
}

}  // namespace platform
