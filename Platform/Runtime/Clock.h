#pragma once

#include <atomic>
#include <mutex>

#include "Platform/Runtime/Duration.h"

namespace platform {

// The one source of "now" for the SDK: wall time for records, monotonic time for waits.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since 1970-01-01 UTC.
  virtual double now() const = 0;
  // Seconds on a clock that never goes back; only differences mean anything.
  virtual double monotonicNow() const = 0;

  // The clock in force: the real one, or the manual clock a test environment installed.
  static Clock& current();
  static void setCurrent(Clock* clock);  // nullptr restores the real clock
};

class RealClock final : public Clock {
 public:
  static RealClock& instance();
  double now() const override;
  double monotonicNow() const override;
};

// Moves only when told to. Wall and monotonic time advance together; the wall time can also be
// set on its own (a device clock set back or far ahead).
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double wallStart = 1767225600.0 /* 2026-01-01 */, double monotonicStart = 1000.0);
  double now() const override;
  double monotonicNow() const override;
  void advance(Duration delay);
  void advanceMonotonicTo(double monotonicTime);
  void setWallTime(double secondsSince1970);

 private:
  mutable std::mutex mutex_;
  double wall_;
  double monotonic_;
};

}  // namespace platform
