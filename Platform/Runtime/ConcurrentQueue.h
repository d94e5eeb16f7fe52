#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Runtime/Task.h"

namespace platform {

// A concurrent dispatch queue used as a reader-writer lock: sync() reads run on the calling
// thread, side by side; asyncBarrier() writes run on the pool alone, in order, and a barrier
// finishes before any block submitted after it starts.
class ConcurrentQueue {
 public:
  explicit ConcurrentQueue(std::string label, TaskPriority priority = TaskPriority::defaultPriority);
  ~ConcurrentQueue();
  ConcurrentQueue(const ConcurrentQueue&) = delete;
  ConcurrentQueue& operator=(const ConcurrentQueue&) = delete;

  const std::string& label() const;
  void sync(const std::function<void()>& read);
  void asyncBarrier(Task write);

  template <class F>
  auto syncValue(F&& read) -> decltype(read()) {
    std::optional<decltype(read())> result;
    sync([&] { result.emplace(read()); });
    return std::move(*result);
  }

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace platform
