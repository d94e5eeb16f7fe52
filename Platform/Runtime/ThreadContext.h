#pragma once

#include <thread>

namespace platform::detail {

// Where the current thread stands: the host's main thread, and whether it is running pool work.
// Under a manual test environment the main thread also runs pool work, which must not count as
// main-thread work.
std::thread::id mainThreadId();
void bindMainThread(std::thread::id id);
bool runningPoolWork();

class ScopedPoolWork {
 public:
  ScopedPoolWork();
  ~ScopedPoolWork();
  ScopedPoolWork(const ScopedPoolWork&) = delete;
  ScopedPoolWork& operator=(const ScopedPoolWork&) = delete;

 private:
  bool previous_;
};

}  // namespace platform::detail
