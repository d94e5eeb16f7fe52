/*
 * Moves a network's start and its completion into one background task.
 */
#include "Kivo/Core/Networks/Internal/DetachedStart.h"

#include "Platform/Runtime/BackgroundPool.h"

namespace kivo {

void startDetached(std::function<void(NetworkStartCompletion)> start, NetworkStartCompletion completion) {
  platform::BackgroundPool::shared().post(
      platform::TaskPriority::userInitiated,
      [start = std::move(start), completion = std::move(completion)]() mutable { start(std::move(completion)); });
}

}  // namespace kivo
