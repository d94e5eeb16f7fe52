/*
 * Hands a task to the main queue or the shared background pool. A delayed task waits in the pool,
 * whatever its thread, and then goes through deliver().
 */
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

void deliverAfter(Duration delay, CallbackThread thread, Task task) {
  // Zero or less needs no timer, yet the task is still queued.
  if (delay <= Duration::zero()) return deliver(thread, std::move(task));
  BackgroundPool::shared().postDelayed(
      TaskPriority::defaultPriority, delay,
      [thread, task = std::move(task)]() mutable { deliver(thread, std::move(task)); });
}

}  // namespace platform::adserving
