/*
 * Sleeps on a condition variable until the time is up or a mutex-guarded flag is set.
 */
#include "tools/devserver/InterruptibleWait.h"

namespace devserver {

void InterruptibleWait::waitFor(std::chrono::milliseconds duration) {
  std::unique_lock lock(mutex_);
  // The flag is tested before sleeping too, so an earlier interrupt() is not missed.
  changed_.wait_for(lock, duration, [this] { return interrupted_; });
}

void InterruptibleWait::interrupt() {
  {
    std::lock_guard lock(mutex_);
    interrupted_ = true;
  }
  changed_.notify_all();
}

void InterruptibleWait::resume() {
  std::lock_guard lock(mutex_);
  interrupted_ = false;
}

}  // namespace devserver
