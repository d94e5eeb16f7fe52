#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "Platform/Runtime/BriefPoll.h"
#include "Platform/Runtime/Task.h"

namespace platform {

class TaskEnvironment;
class TimerBase;
namespace detail {
struct ScheduledTimer;
}

// The mode the main run loop is in. While the user drags (tracking), only timers added for the
// common modes fire; main-queue work always runs.
enum class RunLoopMode { defaultMode, tracking };

// Which modes a timer fires in.
enum class TimerMode { defaultMode, common };

// True on the thread that runs the main run loop, outside pool work.
bool isMainThread();

// The host's main run loop: main-queue work in FIFO order and main-thread timers.
class MainRunLoop {
 public:
  static MainRunLoop& shared();

  // Runs on the calling thread, which becomes the main thread, until stop().
  void run();
  // Thread-safe; run() returns after the work item in progress.
  void stop();
  bool isRunning() const;

  void setMode(RunLoopMode mode);
  RunLoopMode mode() const;

  // The main queue: runs the task on the main thread after everything posted before it.
  void post(Task task);

 private:
  friend class TimerBase;
  friend class TaskEnvironment;
  MainRunLoop() = default;

  void addTimer(std::shared_ptr<detail::ScheduledTimer> timer);
  void removeTimer(const detail::ScheduledTimer* timer);
  bool eligibleLocked(const detail::ScheduledTimer& timer) const;
  std::optional<double> nextTimerFireTimeLocked() const;
  bool fireNextDueTimer(double monotonicNow);

  // Driven by a manual test environment instead of run().
  bool runNextTask();
  std::optional<double> nextTimerFireTime() const;
  std::size_t timerCount() const;
  void discardAll();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  std::atomic<bool> hasTasks_{false};  // read without the mutex by the loop's poll before it sleeps
  detail::BriefPoll poll_;
  std::vector<std::shared_ptr<detail::ScheduledTimer>> timers_;
  RunLoopMode mode_ = RunLoopMode::defaultMode;
  uint64_t nextTimerSequence_ = 0;
  uint64_t generation_ = 0;
  bool running_ = false;
  bool stopRequested_ = false;
};

// Posts to the main queue.
struct MainQueue {
  static void async(Task task) { MainRunLoop::shared().post(std::move(task)); }
};

}  // namespace platform
