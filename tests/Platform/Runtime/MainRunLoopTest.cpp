#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/OneShotTimer.h"
#include "Platform/Runtime/TaskEnvironment.h"

namespace platform {
namespace {

TEST(MainRunLoopTest, MainQueueIsFifoAcrossPostingThreads) {
  TaskEnvironment env;
  std::vector<int> order;
  MainQueue::async([&] {
    order.push_back(1);
    MainQueue::async([&] { order.push_back(4); });
  });
  MainQueue::async([&] { order.push_back(2); });
  std::thread([&] { MainQueue::async([&] { order.push_back(3); }); }).join();
  env.runUntilIdle();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(MainRunLoopTest, RealLoopRunsOnItsThreadUntilStopped) {
  std::atomic<bool> onMain{false};
  std::atomic<int> timerFires{0};
  std::thread::id loopThread;
  OneShotTimer timer;
  std::thread host([&] {
    loopThread = std::this_thread::get_id();
    MainQueue::async([&] {
      onMain = isMainThread();
      // A zero-delay one-shot timer fires on the next turn of the loop, then the loop stops.
      timer.start(Duration(0), [&] {
        ++timerFires;
        MainRunLoop::shared().stop();
      });
    });
    MainRunLoop::shared().run();
  });
  host.join();
  EXPECT_TRUE(onMain);
  EXPECT_EQ(timerFires, 1);
  EXPECT_FALSE(MainRunLoop::shared().isRunning());
  // Hand the main thread back to the test thread for the tests that follow.
  TaskEnvironment env;
}

}  // namespace
}  // namespace platform
