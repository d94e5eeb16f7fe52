#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace platform::detail {

// The steady-clock time of a deadline in the real clock's monotonic seconds, or none when it never
// comes: too far to represent, infinite or not a number (see Duration.h). A deadline before the
// clock's start is its start, already past.
std::optional<std::chrono::steady_clock::time_point> steadyDeadline(double monotonicSeconds);

// Waits until `woken()` holds or the deadline passes; a deadline that never comes waits for `woken()`
// alone, rather than overflowing into the past and never sleeping.
template <class Predicate>
void waitUntilDeadline(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, double monotonicSeconds,
                       Predicate woken) {
  if (const auto deadline = steadyDeadline(monotonicSeconds)) {
    wake.wait_until(lock, *deadline, woken);
  } else {
    wake.wait(lock, woken);
  }
}

}  // namespace platform::detail
