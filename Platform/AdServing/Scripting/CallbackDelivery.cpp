#include "Platform/AdServing/Scripting/CallbackDelivery.h"

#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"

namespace platform::adserving {

void deliver(CallbackThread thread, Task task) {
  if (thread == CallbackThread::main) {
    MainQueue::async(std::move(task));
  } else {
    BackgroundPool::shared().post(TaskPriority::defaultPriority, std::move(task));
  }
}

void deliverAfter(double seconds, CallbackThread thread, Task task) {
  if (seconds <= 0) return deliver(thread, std::move(task));
  BackgroundPool::shared().postDelayed(
      TaskPriority::defaultPriority, seconds,
      [thread, task = std::move(task)]() mutable { deliver(thread, std::move(task)); });
}

}  // namespace platform::adserving
