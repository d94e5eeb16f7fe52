#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace devserver {

// Real-time waits that all end at once when interrupted, so that stopping the server never
// waits out a long delay fault.
class InterruptibleWait {
 public:
  void waitFor(std::chrono::milliseconds duration);
  // Ends the waits in progress; later waits return at once until resume().
  void interrupt();
  void resume();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool interrupted_ = false;
};

}  // namespace devserver
