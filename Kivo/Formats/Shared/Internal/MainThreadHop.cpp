#include "Kivo/Formats/Shared/Internal/MainThreadHop.h"

#include <utility>

#include "Platform/Runtime/MainRunLoop.h"

namespace kivo {

void runOnMainThread(platform::Task task) {
  if (platform::isMainThread()) {
    task();
    return;
  }
  platform::MainQueue::async(std::move(task));
}

}  // namespace kivo
