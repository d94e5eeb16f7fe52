#pragma once

#include <future>
#include <thread>

#include "Platform/Runtime/MainRunLoop.h"

namespace bench {

// The main run loop on its own thread for the life of one benchmark run.
class MainThread {
 public:
  MainThread() : thread_([] { platform::MainRunLoop::shared().run(); }) {}
  ~MainThread() {
    platform::MainQueue::async([] { platform::MainRunLoop::shared().stop(); });
    thread_.join();
  }
  MainThread(const MainThread&) = delete;
  MainThread& operator=(const MainThread&) = delete;

  // Returns once everything posted to the main thread before the call has run.
  static void drain() {
    std::promise<void> done;
    platform::MainQueue::async([&] { done.set_value(); });
    done.get_future().wait();
  }

 private:
  std::thread thread_;
};

}  // namespace bench
