#pragma once

#include <mutex>
#include <utility>

namespace platform::adserving {

// A value the app sets on one thread while the SDK reads it on another: a delegate, a handler, an
// option. Readers get a copy.
template <class T>
class Guarded {
 public:
  T get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void set(T value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

}  // namespace platform::adserving
