#pragma once

#include <sched.h>

#include <chrono>

namespace platform::detail {

// How long a thread that has just run work looks for more before it goes to sleep: waking a
// sleeping thread costs tens of microseconds, and work often follows work.
inline constexpr std::chrono::microseconds kBriefPoll{50};

// Polls `ready` until it holds or the poll time is up, and returns its last answer. It yields
// between looks rather than spinning on a pause: a thread woken meanwhile then gets this CPU.
template <class Ready>
bool pollBriefly(Ready ready) {
  const auto until = std::chrono::steady_clock::now() + kBriefPoll;
  while (!ready()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    sched_yield();
  }
  return true;
}

}  // namespace platform::detail
