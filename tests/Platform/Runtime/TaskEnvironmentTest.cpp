/*
 * Checks that a TaskEnvironment replaces real time and threads for timers, the main queue and the
 * background pool. Starting work only queues it: runUntilIdle runs what is ready without moving
 * the clock, advanceBy and fastForwardUntilNoTasksRemain move it, and destroying the environment
 * discards the rest. The last tests cover resetProcessState, which runs registered resets and
 * returns the application to active.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Runtime/Application.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Runtime/OneShotTimer.h"
#include "Platform/Runtime/RepeatingTimer.h"
#include "Platform/Runtime/ResetRegistry.h"
#include "Platform/Runtime/TaskEnvironment.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(TaskEnvironmentTest, ChainOfWaitsCompletesUnderMockTimeWithoutRealWaiting) {
  TaskEnvironment env;
  const double start = env.clock().monotonicNow();
  std::vector<double> wokeAt;
  bool done = false;
  // 2 s, then 4 s, then 8 s: a retry back-off on the background pool.
  std::function<void(Duration)> wait = [&](Duration delay) {
    // Each wait is posted when the previous one wakes, so the wake times add up: 2, 2 + 4 = 6, 6 +
    // 8 = 14. The lambda refers to wait itself, which must therefore outlive the chain.
    BackgroundPool::shared().postDelayed(TaskPriority::userInitiated, delay, [&, delay] {
      wokeAt.push_back(Clock::current().monotonicNow() - start);
      if (delay < 8s)
        wait(delay * 2);
      else
        MainQueue::async([&] { done = true; });
    });
  };
  wait(2s);

  // steady_clock is untouched by the environment, so it measures what the 14 simulated seconds
  // really cost.
  const auto realStart = std::chrono::steady_clock::now();
  env.advanceBy(13.9s);
  EXPECT_FALSE(done);
  env.advanceBy(0.1s);
  const auto realElapsed = std::chrono::steady_clock::now() - realStart;

  EXPECT_TRUE(done);
  EXPECT_EQ(wokeAt, (std::vector<double>{2, 6, 14}));
  EXPECT_LT(realElapsed, std::chrono::milliseconds(500));
}

TEST(TaskEnvironmentTest, TimeNeverMovesUnlessTheTestSaysSo) {
  TaskEnvironment env;
  const double wall = env.clock().now();
  bool fired = false;
  OneShotTimer timer;
  timer.start(500ms, [&] { fired = true; });
  env.runUntilIdle();
  EXPECT_FALSE(fired);
  EXPECT_EQ(env.clock().now(), wall);
  env.advanceBy(0.5s);
  EXPECT_TRUE(fired);
  EXPECT_DOUBLE_EQ(env.clock().now(), wall + 0.5);
}

TEST(TaskEnvironmentTest, AdvanceRunsDueWorkInTimeOrderAcrossMainAndPool) {
  TaskEnvironment env;
  std::vector<std::string> order;
  OneShotTimer t3;
  OneShotTimer t1;
  // Started out of due order and split between timers and pool, so that only the due times can
  // explain the result.
  t3.start(3s, [&] { order.push_back("timer3"); });
  BackgroundPool::shared().postDelayed(TaskPriority::utility, 2s, [&] { order.push_back("pool2"); });
  t1.start(1s, [&] { order.push_back("timer1"); });
  BackgroundPool::shared().postDelayed(TaskPriority::utility, 4s, [&] {
    order.push_back("pool4");
    // Queued at second 4 of the advance, this still runs before advanceBy returns.
    MainQueue::async([&] { order.push_back("main-after-pool4"); });
  });
  env.advanceBy(10s);
  EXPECT_EQ(order, (std::vector<std::string>{"timer1", "pool2", "timer3", "pool4", "main-after-pool4"}));
}

TEST(TaskEnvironmentTest, FastForwardStopsWhenNothingRemainsAndReportsEndlessWork) {
  {
    TaskEnvironment env;
    int ran = 0;
    BackgroundPool::shared().postDelayed(TaskPriority::utility, 100s, [&] {
      ++ran;
      // Posted only when the clock reaches 100, this is due at 150, so the fast-forward must pick
      // up work added on the way.
      BackgroundPool::shared().postDelayed(TaskPriority::utility, 50s, [&] { ++ran; });
    });
    EXPECT_TRUE(env.fastForwardUntilNoTasksRemain());
    EXPECT_EQ(ran, 2);
  }
  {
    TaskEnvironment env;
    RepeatingTimer repeating;
    // A running repeating timer has a next firing pending, so the call cannot drain the work and
    // reports false.
    repeating.start(1s, [] {});
    EXPECT_FALSE(env.fastForwardUntilNoTasksRemain(50));
  }
}

TEST(TaskEnvironmentTest, PoolWorkDoesNotCountAsMainThread) {
  TaskEnvironment env;
  EXPECT_TRUE(isMainThread());
  // Both start at the opposite of the expected value, so a task that never ran would fail the test
  // too.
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
    BackgroundPool::shared().postDelayed(TaskPriority::utility, 1s, [&] { ++ran; });
  }
  // The second environment moves 5 s, past the 1 s delay, to show that nothing carried over from
  // the first.
  TaskEnvironment env;
  env.advanceBy(5s);
  EXPECT_EQ(ran, 0);
}

// Registered resets stay for the process; this one records into its own list.
TEST(TaskEnvironmentTest, ResetProcessStateRunsTheLatestRegisteredResetFirst) {
  // Shared ownership, as the registered closures stay after this test returns and could run again.
  auto order = std::make_shared<std::vector<int>>();
  ResetRegistry::add([order] { order->push_back(1); });
  ResetRegistry::add([order] { order->push_back(2); });
  TaskEnvironment::resetProcessState();
  EXPECT_EQ(*order, (std::vector<int>{2, 1}));
}

TEST(TaskEnvironmentTest, ResetProcessStateMakesTheApplicationActiveWithoutTellingAnyone) {
  TaskEnvironment env;
  Application::shared().setState(ApplicationState::background);
  int told = 0;
  // Leaving the background through setState would post this name; the reset must change the state
  // without it.
  const auto token = NotificationCenter::defaultCenter().addObserver(kApplicationWillEnterForegroundNotification,
                                                                     [&](const Notification&) { ++told; });
  TaskEnvironment::resetProcessState();
  EXPECT_EQ(Application::shared().state(), ApplicationState::active);
  EXPECT_EQ(told, 0);
}

}  // namespace
}  // namespace platform
