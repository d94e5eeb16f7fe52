#pragma once

#include "Platform/Runtime/SerialQueue.h"

namespace platform {

// An operation queue limited to one operation at a time: operations run in the order added.
class OperationQueue {
 public:
  explicit OperationQueue(std::string name = {}, TaskPriority priority = TaskPriority::defaultPriority)
      : queue_(std::move(name), priority) {}

  void addOperation(Task operation) { queue_.async(std::move(operation)); }
  bool isCurrent() const { return queue_.isCurrent(); }

 private:
  SerialQueue queue_;
};

}  // namespace platform
