#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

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
  struct Item {
    TaskPriority priority;
    uint64_t sequence;
    double due;
    Task task;
  };
  BackgroundPool() = default;
  // Driven by a manual test environment: no worker threads run while manual.
  void setManual(bool manual);
  bool runNextTask(double monotonicNow);
  std::optional<double> nextDelayedTime() const;
  void discardAll();
  void startWorkersLocked();
  void workerLoop();
  void promoteDueLocked(double monotonicNow);
  bool popReadyLocked(Task& task);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Item> ready_;    // heap: highest priority, then oldest
  std::vector<Item> delayed_;  // heap: earliest due, then oldest
  std::vector<std::thread> workers_;
  uint64_t sequence_ = 0;
  bool manual_ = false;
  bool shuttingDown_ = false;
};

}  // namespace platform
