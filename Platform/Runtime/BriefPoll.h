#pragma once

#include <sched.h>

#include <atomic>
#include <chrono>
#include <cstdint>

namespace platform::detail {

// A brief look for more work by a thread that has just run some, before it sleeps: waking a
// sleeping thread costs tens of microseconds, and work often follows work. One per polling owner
// (the run loop, the pool).
class BriefPoll {
 public:
  static constexpr std::chrono::microseconds kDuration{50};
  // How long polls stand down once a look found the machine busy.
  static constexpr std::chrono::milliseconds kStandDown{100};

  // Looks at `ready` until it holds or about kDuration has passed, and returns its last answer. It
  // yields between looks rather than spinning on a pause, so a thread woken meanwhile gets this CPU.
  // A yield that outlasts the whole poll means other threads want the CPU; a yielding thread then
  // gets it back later than a sleeping one is woken, so polls stand down for a while.
  template <class Ready>
  bool operator()(Ready ready) {
    using std::chrono::steady_clock;
    auto now = steady_clock::now();
    if (now.time_since_epoch().count() < standDownUntil_.load(std::memory_order_relaxed)) return ready();
    const auto end = now + kDuration;
    while (!ready()) {
      if (now >= end) return false;
      sched_yield();
      const auto before = now;
      now = steady_clock::now();
      if (now - before > kDuration) {
        standDownUntil_.store((now + kStandDown).time_since_epoch().count(), std::memory_order_relaxed);
        return ready();
      }
    }
    return true;
  }

 private:
  std::atomic<int64_t> standDownUntil_{0};  // steady-clock ticks
};

}  // namespace platform::detail
