// The demo host app: drives the main run loop as an app's main thread would.
#include <cstdio>
#include <memory>

#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/Timer.h"

using namespace platform;

int main() {
  const double start = Clock::current().monotonicNow();
  auto elapsed = [start] { return Clock::current().monotonicNow() - start; };
  std::printf("Kivo demo host: starting the main run loop\n");

  int ticks = 0;
  auto ticker = Timer::scheduled(0.2, true, [&](Timer& timer) {
    std::printf("  %.1fs  repeating timer tick %d on the main thread: %s\n", elapsed(), ++ticks,
                isMainThread() ? "yes" : "no");
    if (ticks == 3) timer.invalidate();
  });
  BackgroundPool::shared().post(TaskPriority::userInitiated, [&] {
    std::printf("  %.1fs  background task running off the main thread: %s\n", elapsed(),
                isMainThread() ? "no" : "yes");
    MainQueue::async([&] { std::printf("  %.1fs  back on the main queue\n", elapsed()); });
  });
  auto done = Timer::scheduled(1.0, false, [&](Timer&) {
    std::printf("  %.1fs  one-shot timer: stopping the run loop\n", elapsed());
    MainRunLoop::shared().stop();
  });

  MainRunLoop::shared().run();
  std::printf("Kivo demo host: done\n");
  return 0;
}
