#pragma once

#include <memory>
#include <mutex>

#include "Platform/Runtime/ResetRegistry.h"

namespace kivo {

// A process-wide object: made on first use under a once-only guard (concurrent first users wait
// for the one construction and share it) and kept for the life of the process. Only a test's
// process reset tears it down, to start a scenario as a fresh process would.
template <class T>
class ProcessWide {
 public:
  ProcessWide() {
    platform::ResetRegistry::add([this] { drop(); });
  }
  ProcessWide(const ProcessWide&) = delete;
  ProcessWide& operator=(const ProcessWide&) = delete;

  template <class Make>
  std::shared_ptr<T> get(Make&& make) {
    std::lock_guard lock(mutex_);
    if (!instance_) instance_ = make();
    return instance_;
  }

  // The object if it was made (or set), without making it.
  std::shared_ptr<T> peek() const {
    std::lock_guard lock(mutex_);
    return instance_;
  }

  void set(std::shared_ptr<T> instance) {
    std::lock_guard lock(mutex_);
    instance_ = std::move(instance);
  }

 private:
  void drop() {
    std::shared_ptr<T> dropped;  // released outside the lock: its destructor may reach back here
    std::lock_guard lock(mutex_);
    dropped = std::move(instance_);
  }

  mutable std::recursive_mutex mutex_;
  std::shared_ptr<T> instance_;
};

}  // namespace kivo
