#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "Platform/Runtime/Task.h"

namespace platform {

// The shared pool of background threads that detached tasks, dispatch queues and operation
// queues run on. Higher priorities run first; equal priorities in the order posted.
class BackgroundPool {
 public:
  static BackgroundPool& shared();

  void post(TaskPriority priority, Task task);
  // Runs the task once `delaySeconds` of the clock in force have passed (a suspended wait).
  void postDelayed(TaskPriority priority, double delaySeconds, Task task);

  // Driving hooks for a manual test environment: no worker threads run while manual.
  void setManual(bool manual);
  bool isManual() const;
  bool runNextTask(double monotonicNow);
  std::optional<double> nextDelayedTime() const;
  void discardAll();

 private:
  struct Item {
    TaskPriority priority;
    uint64_t sequence;
    double due;
    Task task;
  };
  BackgroundPool() = default;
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
