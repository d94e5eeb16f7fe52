/*
 * Serves the time through one process-wide pointer: `current` returns the installed clock, or the
 * real one while the pointer is null. The real clock reads the system and steady clocks in
 * seconds; the manual one keeps two numbers under a mutex and moves them only when called.
 */
#include "Platform/Runtime/Clock.h"

#include <chrono>

namespace platform {
namespace {
std::atomic<Clock*> currentClock{nullptr};
}

Clock& Clock::current() {
  Clock* clock = currentClock.load(std::memory_order_acquire);
  return clock ? *clock : RealClock::instance();
}

// The pointer is not owned: the clock must stay alive while installed and while a thread may still
// use it.
void Clock::setCurrent(Clock* clock) { currentClock.store(clock, std::memory_order_release); }

RealClock& RealClock::instance() {
  static RealClock* clock = new RealClock();  // never destroyed: pool threads read it during exit
  return *clock;
}

double RealClock::now() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

double RealClock::monotonicNow() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

ManualClock::ManualClock(double wallStart, double monotonicStart) : wall_(wallStart), monotonic_(monotonicStart) {}

double ManualClock::now() const {
  std::lock_guard lock(mutex_);
  return wall_;
}

double ManualClock::monotonicNow() const {
  std::lock_guard lock(mutex_);
  return monotonic_;
}

void ManualClock::advance(Duration delay) {
  std::lock_guard lock(mutex_);
  // Written as a negation so that NaN is refused along with zero and negative delays.
  if (!(delay.count() > 0)) return;
  wall_ += delay.count();
  monotonic_ += delay.count();
}

void ManualClock::advanceMonotonicTo(double monotonicTime) {
  std::lock_guard lock(mutex_);
  if (monotonicTime <= monotonic_) return;
  wall_ += monotonicTime - monotonic_;
  monotonic_ = monotonicTime;
}

void ManualClock::setWallTime(double secondsSince1970) {
  std::lock_guard lock(mutex_);
  wall_ = secondsSince1970;
}

}  // namespace platform
