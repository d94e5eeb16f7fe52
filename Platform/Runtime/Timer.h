#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "Platform/Runtime/MainRunLoop.h"

namespace platform {

// A timer on the main run loop. The run loop keeps a valid timer alive; invalidate() removes it,
// and an invalidated timer never fires again. A one-shot timer invalidates itself when it fires.
class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Block = std::function<void(Timer&)>;

  static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Block block,
                                          TimerMode mode = TimerMode::defaultMode);

  void invalidate();
  bool isValid() const { return valid_.load(std::memory_order_acquire); }
  double interval() const { return interval_; }
  bool repeats() const { return repeats_; }
  TimerMode mode() const { return mode_; }

  Timer(double interval, bool repeats, Block block, TimerMode mode);

 private:
  friend class MainRunLoop;
  const double interval_;
  const bool repeats_;
  const TimerMode mode_;
  Block block_;
  std::atomic<bool> valid_{true};
  // Guarded by the run loop's mutex.
  double fireDate_ = 0;
  uint64_t sequence_ = 0;
};

}  // namespace platform
