#pragma once

#include <atomic>
#include <functional>
#include <utility>

namespace platform {

class TaskEnvironment;

// Where each process-wide object, and each stand-in's scripting, says how to return to what a
// fresh process has. Product code registers; only the test environment runs the resets.
class ResetRegistry {
 public:
  using Reset = std::function<void()>;

  // Thread-safe. Registered for the life of the process.
  static void add(Reset reset);

  // A process-wide object made on first use, with how it is reset:
  //   static Log* log = ResetRegistry::keep(new Log(), [](Log& l) { l.clear(); });
  template <class T, class ResetObject>
  static T* keep(T* object, ResetObject reset) {
    add([object, reset = std::move(reset)] { reset(*object); });
    return object;
  }

 private:
  friend class TaskEnvironment;
  // The latest registered first: what was made later may lean on what was made before it.
  static void resetAll();
};

// A process-wide setting read without a lock, back to its first value at each reset.
template <class T>
class ResettableAtomic {
 public:
  explicit ResettableAtomic(T initial) : value_(initial) {
    ResetRegistry::add([this, initial] { value_.store(initial, std::memory_order_release); });
  }
  ResettableAtomic(const ResettableAtomic&) = delete;
  ResettableAtomic& operator=(const ResettableAtomic&) = delete;

  T load(std::memory_order order = std::memory_order_acquire) const { return value_.load(order); }
  void store(T value, std::memory_order order = std::memory_order_release) { value_.store(value, order); }

 private:
  std::atomic<T> value_;
};

}  // namespace platform
