/*
 * Drives one-shot and repeating main-thread timers on a clock that moves only when told to, so due
 * times can be checked exactly and without real waiting. The fixture owns the TaskEnvironment.
 * Tests start timers, move time with advanceBy or drain ready work with runUntilIdle, then compare
 * what the tasks recorded in locals captured by reference. The cases cover restart, stop,
 * destruction from several places, run loop modes and odd delays.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/OneShotTimer.h"
#include "Platform/Runtime/RepeatingTimer.h"
#include "Platform/Runtime/TaskEnvironment.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

class TimerTest : public ::testing::Test {
 protected:
  // Seconds since the fixture was built, so expected times can be written as plain offsets such as
  // 1 or 2.5.
  double elapsed() const { return env.clock().monotonicNow() - start; }
  TaskEnvironment env;
  // Must stay declared after env: members are initialised in declaration order, and this one reads
  // env's clock.
  double start = env.clock().monotonicNow();
};

TEST_F(TimerTest, OneShotFiresOnceAndIsNoLongerRunningWhileItsTaskRuns) {
  OneShotTimer timer;
  std::vector<double> at;
  // Empty until the task runs, so the check against false below also fails if the task never ran.
  std::optional<bool> runningInTask;
  timer.start(1s, [&] {
    at.push_back(elapsed());
    runningInTask = timer.isRunning();
  });
  EXPECT_TRUE(timer.isRunning());
  env.advanceBy(5s);
  EXPECT_EQ(at, (std::vector<double>{1}));
  EXPECT_EQ(runningInTask, false);
  EXPECT_FALSE(timer.isRunning());
}

TEST_F(TimerTest, RepeatingFiresEveryIntervalUntilStopped) {
  RepeatingTimer timer;
  std::vector<double> at;
  timer.start(5s, [&] { at.push_back(elapsed()); });
  // 14 s covers the due times 5 and 10 and stops just short of 15.
  env.advanceBy(14s);
  EXPECT_EQ(at, (std::vector<double>{5, 10}));
  EXPECT_TRUE(timer.isRunning());
  timer.stop();
  EXPECT_FALSE(timer.isRunning());
  env.advanceBy(20s);
  EXPECT_EQ(at.size(), 2u);
}

// The save-timer pattern: every event starts the one member again, and only the last one fires.
TEST_F(TimerTest, StartingAgainReplacesThePendingTask) {
  std::vector<std::string> fired;
  OneShotTimer save;
  // Starts fall at 0, 0.9 and 1.8 s, each 0.1 s before the pending task is due. The loop ends at
  // 2.7 s, and the last 100 ms reaches c's due time of 2.8 s.
  for (const char* name : {"a", "b", "c"}) {
    // The name is captured by value because the loop variable is gone when the task runs.
    save.start(1s, [&fired, name] { fired.emplace_back(name); });
    env.advanceBy(900ms);
  }
  env.advanceBy(100ms);
  EXPECT_EQ(fired, (std::vector<std::string>{"c"}));

  RepeatingTimer flush;
  flush.start(1s, [&] { fired.emplace_back("every second"); });
  flush.start(3s, [&] { fired.emplace_back("every third second"); });
  // Due at 3 and 6 s. Had the one-second task survived the second start, it would have added
  // entries of its own.
  env.advanceBy(6s);
  EXPECT_EQ(fired, (std::vector<std::string>{"c", "every third second", "every third second"}));
}

TEST_F(TimerTest, DestroyingTheHandleStopsItsTimer) {
  int fires = 0;
  {
    OneShotTimer once;
    RepeatingTimer repeating;
    once.start(1s, [&] { ++fires; });
    repeating.start(1s, [&] { ++fires; });
  }
  // Counted before the clock moves, so the zero comes from the destructors and not from timers
  // that have already fired.
  EXPECT_EQ(env.pendingTimerCount(), 0u);
  env.advanceBy(5s);
  EXPECT_EQ(fires, 0);
}

// An owner destroyed elsewhere (its last reference dropped by pool work) takes its timer with it.
TEST_F(TimerTest, AnOwnerDestroyedOffTheMainThreadStopsItsTimer) {
  struct Owner {
    RepeatingTimer refresh;
  };
  auto owner = std::make_shared<Owner>();
  int fires = 0;
  owner->refresh.start(1s, [&fires] { ++fires; });
  // The move leaves the pool task holding the only reference, so its reset destroys the timer on a
  // pool thread.
  BackgroundPool::shared().post(TaskPriority::utility, [owner = std::move(owner)]() mutable { owner.reset(); });
  // The pool task has to finish before time moves, or the timer would still be alive when it falls
  // due.
  env.runUntilIdle();
  env.advanceBy(5s);
  EXPECT_EQ(fires, 0);

  // And from a thread of its own, with the main thread idle.
  auto other = std::make_unique<OneShotTimer>();
  other->start(1s, [&fires] { ++fires; });
  // Joining guarantees that the destruction is over before the clock advances.
  std::thread([other = std::move(other)]() mutable { other.reset(); }).join();
  env.advanceBy(5s);
  EXPECT_EQ(fires, 0);
}

// The owner's last reference may sit in the task itself: the timer goes while its task runs.
TEST_F(TimerTest, ATaskMayDestroyTheTimersOwner) {
  struct Owner {
    OneShotTimer once;
    RepeatingTimer repeating;
  };
  auto owner = std::make_unique<Owner>();
  int fires = 0;
  // The closure holds only references to locals, and the count goes up before the reset, so
  // nothing owned by the dying timer is needed afterwards.
  owner->once.start(1s, [&] {
    ++fires;
    owner.reset();
  });
  env.advanceBy(2s);
  EXPECT_EQ(fires, 1);

  owner = std::make_unique<Owner>();
  owner->repeating.start(1s, [&] {
    ++fires;
    owner.reset();
  });
  env.advanceBy(5s);
  EXPECT_EQ(fires, 2);
}

TEST_F(TimerTest, ATaskMayStartOrStopItsOwnTimer) {
  OneShotTimer retry;
  std::vector<double> at;
  std::function<void()> attempt = [&] {
    at.push_back(elapsed());
    // The delay grows with the count: 1 s, then 1.5 s more gives 2.5, then 3 s more gives 5.5. The
    // third run sees a size of 3 and does not start again.
    if (at.size() < 3) retry.start(Duration(1.5 * static_cast<double>(at.size())), attempt);
  };
  retry.start(1s, attempt);
  env.advanceBy(10s);
  EXPECT_EQ(at, (std::vector<double>{1, 2.5, 5.5}));

  RepeatingTimer poll;
  int polls = 0;
  poll.start(1s, [&] {
    if (++polls == 3) poll.stop();
  });
  env.advanceBy(10s);
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(env.pendingTimerCount(), 0u);
}

TEST_F(TimerTest, TrackingModeHoldsDefaultModeTimersButNotCommonOnes) {
  std::vector<std::string> fired;
  OneShotTimer refresh;
  OneShotTimer retry;
  refresh.start(1s, [&] { fired.emplace_back("default"); });
  retry.start(
      1s, [&] { fired.emplace_back("common"); }, TimerMode::common);
  MainRunLoop::shared().setMode(RunLoopMode::tracking);
  env.advanceBy(2s);
  EXPECT_EQ(fired, (std::vector<std::string>{"common"}));
  MainRunLoop::shared().setMode(RunLoopMode::defaultMode);
  // No time passes here. The default-mode timer is already overdue and fires once its mode is
  // back.
  env.runUntilIdle();
  EXPECT_EQ(fired, (std::vector<std::string>{"common", "default"}));
}

TEST_F(TimerTest, ANegativeOrNotANumberDelayFiresAtOnce) {
  int fires = 0;
  OneShotTimer negative;
  OneShotTimer nan;
  negative.start(-3s, [&] { ++fires; });
  // NaN compares false with every number, so a plain "less than zero" test would not catch it.
  nan.start(Duration(std::numeric_limits<double>::quiet_NaN()), [&] { ++fires; });
  env.runUntilIdle();
  EXPECT_EQ(fires, 2);
}

#ifndef NDEBUG
TEST_F(TimerTest, StartingOffTheMainThreadStopsADebugBuild) {
  // The threadsafe style runs the child by starting the test binary afresh instead of only
  // forking, which matters when pool threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        OneShotTimer timer;
        BackgroundPool::shared().post(TaskPriority::utility, [&] { timer.start(1s, [] {}); });
        env.runUntilIdle();
      },
      "main-thread code called off the main thread");
}
#endif

}  // namespace
}  // namespace platform
