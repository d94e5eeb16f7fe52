#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "Platform/Runtime/Timer.h"

namespace platform {
namespace {

TEST(TaskEnvironmentTest, ChainOfWaitsCompletesUnderMockTimeWithoutRealWaiting) {
  TaskEnvironment env;
  const double start = env.clock().monotonicNow();
  std::vector<double> wokeAt;
  bool done = false;
  // 2 s, then 4 s, then 8 s: a retry back-off on the background pool.
  std::function<void(double)> wait = [&](double delay) {
    BackgroundPool::shared().postDelayed(TaskPriority::userInitiated, delay, [&, delay] {
      wokeAt.push_back(Clock::current().monotonicNow() - start);
      if (delay < 8)
        wait(delay * 2);
      else
        MainQueue::async([&] { done = true; });
    });
  };
  wait(2);

  const auto realStart = std::chrono::steady_clock::now();
  env.advanceBy(13.9);
  EXPECT_FALSE(done);
  env.advanceBy(0.1);
  const auto realElapsed = std::chrono::steady_clock::now() - realStart;

  EXPECT_TRUE(done);
  EXPECT_EQ(wokeAt, (std::vector<double>{2, 6, 14}));
  EXPECT_LT(realElapsed, std::chrono::milliseconds(500));
}

TEST(TaskEnvironmentTest, TimeNeverMovesUnlessTheTestSaysSo) {
  TaskEnvironment env;
  const double wall = env.clock().now();
  bool fired = false;
  auto timer = Timer::scheduled(0.5, false, [&](Timer&) { fired = true; });
  env.runUntilIdle();
  EXPECT_FALSE(fired);
  EXPECT_EQ(env.clock().now(), wall);
  env.advanceBy(0.5);
  EXPECT_TRUE(fired);
  EXPECT_DOUBLE_EQ(env.clock().now(), wall + 0.5);
}

TEST(TaskEnvironmentTest, AdvanceRunsDueWorkInTimeOrderAcrossMainAndPool) {
  TaskEnvironment env;
  std::vector<std::string> order;
  auto t3 = Timer::scheduled(3, false, [&](Timer&) { order.push_back("timer3"); });
  BackgroundPool::shared().postDelayed(TaskPriority::utility, 2, [&] { order.push_back("pool2"); });
  auto t1 = Timer::scheduled(1, false, [&](Timer&) { order.push_back("timer1"); });
  BackgroundPool::shared().postDelayed(TaskPriority::utility, 4, [&] {
    order.push_back("pool4");
    MainQueue::async([&] { order.push_back("main-after-pool4"); });
  });
  env.advanceBy(10);
  EXPECT_EQ(order, (std::vector<std::string>{"timer1", "pool2", "timer3", "pool4", "main-after-pool4"}));
}

TEST(TaskEnvironmentTest, FastForwardStopsWhenNothingRemainsAndReportsEndlessWork) {
  {
    TaskEnvironment env;
    int ran = 0;
    BackgroundPool::shared().postDelayed(TaskPriority::utility, 100, [&] {
      ++ran;
      BackgroundPool::shared().postDelayed(TaskPriority::utility, 50, [&] { ++ran; });
    });
    EXPECT_TRUE(env.fastForwardUntilNoTasksRemain());
    EXPECT_EQ(ran, 2);
  }
  {
    TaskEnvironment env;
    auto repeating = Timer::scheduled(1, true, [](Timer&) {});
    EXPECT_FALSE(env.fastForwardUntilNoTasksRemain(50));
  }
}

TEST(TaskEnvironmentTest, PoolWorkDoesNotCountAsMainThread) {
  TaskEnvironment env;
  EXPECT_TRUE(isMainThread());
  bool poolSawMain = true, mainSawMain = false;
  BackgroundPool::shared().post(TaskPriority::defaultPriority, [&] {
    poolSawMain = isMainThread();
    MainQueue::async([&] { mainSawMain = isMainThread(); });
  });
  env.runUntilIdle();
  EXPECT_FALSE(poolSawMain);
  EXPECT_TRUE(mainSawMain);
}

TEST(TaskEnvironmentTest, PendingWorkIsDroppedWithTheEnvironment) {
  int ran = 0;
  {
    TaskEnvironment env;
    MainQueue::async([&] { ++ran; });
    BackgroundPool::shared().postDelayed(TaskPriority::utility, 1, [&] { ++ran; });
  }
  TaskEnvironment env;
  env.advanceBy(5);
  EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace platform
