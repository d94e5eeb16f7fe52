#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "Platform/Runtime/BriefPoll.h"
#include "Platform/Runtime/Duration.h"
#include "Platform/Runtime/Task.h"

namespace platform {

class TaskEnvironment;

// The shared pool of background threads that detached tasks, dispatch queues and operation
// queues run on. Higher priorities run first; equal priorities in the order posted.
class BackgroundPool {
 public:
  static BackgroundPool& shared();

  void post(TaskPriority priority, Task task);
  // Runs the task once `delay` of the clock in force has passed (a suspended wait); Duration.h says
  // how a delay that is not positive, or too large, is read.
  void postDelayed(TaskPriority priority, Duration delay, Task task);

  // True while a test environment runs all work on its one thread: the queues then run what would
  // block on a worker inline.
  bool isManual() const;

 private:
  friend class TaskEnvironment;
  // Pool work may block (an HTTP transfer, a synchronous queue); keep enough threads that a few
  // blocked ones do not stall the rest.
  static constexpr unsigned kWorkerCount = 8;

  struct Item {
    TaskPriority priority;
    uint64_t sequence;
    double due;
    Task task;
  };
  // One worker's own wake-up, so that waking one worker wakes no other.
  struct Sleeper {
    std::condition_variable wake;
    bool signalled = false;  // guarded by the pool's mutex
  };

  BackgroundPool() = default;
  // Driven by a manual test environment: no worker threads run while manual.
  void setManual(bool manual);
  bool runNextTask(double monotonicNow);
  std::optional<double> nextDelayedTime() const;
  void discardAll();
  void startWorkersLocked();
  void workerLoop(Sleeper& self);
  void pollForWork(std::unique_lock<std::mutex>& lock);
  void sleepLocked(std::unique_lock<std::mutex>& lock, Sleeper& self);
  Sleeper& signalLocked(Sleeper& sleeper);
  Sleeper* signalSleeperLocked();
  unsigned awakePollersLocked() const;
  void wakeForReadyWorkLocked();
  void keepDeadlineWatchedLocked();
  bool promoteDueLocked(double monotonicNow);
  bool popReadyLocked(Task& task);
  void publishQueuesLocked();

  mutable std::mutex mutex_;
  std::vector<Item> ready_;    // heap: highest priority, then oldest
  std::vector<Item> delayed_;  // heap: earliest due, then oldest
  std::vector<std::thread> workers_;
  // Never freed with their workers, so a wake-up may be sent after the mutex is released.
  std::array<Sleeper, kWorkerCount> sleepers_;
  std::vector<Sleeper*> idle_;  // asleep with no deadline, the most recent last
  Sleeper* keeper_ = nullptr;   // asleep until the earliest delayed item is due
  unsigned polling_ = 0;        // awake with nothing to do, looking for work before sleeping
  unsigned waking_ = 0;         // signalled, not yet back under the mutex
  // What a polling worker looks at without the mutex.
  std::atomic<bool> hasReady_{false};
  std::atomic<double> earliestDue_{std::numeric_limits<double>::infinity()};
  std::atomic<double> lastPollerLook_{0};  // monotonic seconds
  detail::BriefPoll poll_;
  uint64_t sequence_ = 0;
  bool manual_ = false;
  bool shuttingDown_ = false;
};

}  // namespace platform
