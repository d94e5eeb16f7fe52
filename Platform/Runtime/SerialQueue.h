#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "Platform/Runtime/Task.h"

namespace platform {

// A serial dispatch queue: blocks run one at a time, in the order submitted, on the background
// pool. sync() runs its block on the calling thread once every earlier block has finished, and
// nothing else of the queue runs meanwhile. Calling sync() from the queue's own work aborts, as
// it could never finish.
class SerialQueue {
 public:
  explicit SerialQueue(std::string label, TaskPriority priority = TaskPriority::defaultPriority);
  ~SerialQueue();
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  const std::string& label() const;
  TaskPriority priority() const;

  void async(Task task);
  void sync(const std::function<void()>& block);

  template <class F>
  auto syncValue(F&& block) -> decltype(block()) {
    using R = decltype(block());
    if constexpr (std::is_void_v<R>) {
      sync(std::forward<F>(block));
    } else {
      std::optional<R> result;
      sync([&] { result.emplace(block()); });
      return std::move(*result);
    }
  }

  // True while the calling thread runs a block of this queue.
  bool isCurrent() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace platform
