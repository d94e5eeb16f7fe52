#include <gtest/gtest.h>

#include <vector>

#include "Platform/Runtime/TaskEnvironment.h"
#include "Platform/Runtime/Timer.h"

namespace platform {
namespace {

class TimerTest : public ::testing::Test {
 protected:
  double elapsed() const { return env.clock().monotonicNow() - start; }
  TaskEnvironment env;
  double start = env.clock().monotonicNow();
};

TEST_F(TimerTest, OneShotFiresOnceAndInvalidatesItself) {
  int fires = 0;
  auto timer = Timer::scheduled(1.0, false, [&](Timer&) { ++fires; });
  EXPECT_TRUE(timer->isValid());
  env.advanceBy(5);
  EXPECT_EQ(fires, 1);
  EXPECT_FALSE(timer->isValid());
}

TEST_F(TimerTest, RepeatingFiresEveryIntervalUntilInvalidated) {
  std::vector<double> at;
  auto timer = Timer::scheduled(5.0, true, [&](Timer&) { at.push_back(elapsed()); });
  env.advanceBy(14);
  EXPECT_EQ(at, (std::vector<double>{5, 10}));
  timer->invalidate();
  env.advanceBy(20);
  EXPECT_EQ(at.size(), 2u);
}

TEST_F(TimerTest, ReplacedOrStoppedTimerNeverFiresAfterwards) {
  std::vector<std::string> fired;
  // The save-timer pattern: every event replaces the pending one-shot timer.
  std::shared_ptr<Timer> save;
  auto restart = [&](const std::string& name) {
    if (save) save->invalidate();
    save = Timer::scheduled(1.0, false, [&, name](Timer&) { fired.push_back(name); });
  };
  restart("a");
  env.advanceBy(0.9);
  restart("b");
  env.advanceBy(0.9);
  restart("c");
  env.advanceBy(1.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"c"}));

  auto stopped = Timer::scheduled(1.0, true, [&](Timer&) { fired.push_back("stopped"); });
  stopped->invalidate();
  env.advanceBy(3);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimerTest, TimerInvalidatingItselfFromItsBlockStops) {
  int fires = 0;
  auto timer = Timer::scheduled(1.0, true, [&](Timer& t) {
    if (++fires == 3) t.invalidate();
  });
  env.advanceBy(10);
  EXPECT_EQ(fires, 3);
}

TEST_F(TimerTest, TrackingModeHoldsDefaultModeTimersButNotCommonOnes) {
  std::vector<std::string> fired;
  auto refresh = Timer::scheduled(1.0, false, [&](Timer&) { fired.push_back("default"); });
  auto retry = Timer::scheduled(
      1.0, false, [&](Timer&) { fired.push_back("common"); }, TimerMode::common);
  MainRunLoop::shared().setMode(RunLoopMode::tracking);
  env.advanceBy(2);
  EXPECT_EQ(fired, (std::vector<std::string>{"common"}));
  MainRunLoop::shared().setMode(RunLoopMode::defaultMode);
  env.runUntilIdle();
  EXPECT_EQ(fired, (std::vector<std::string>{"common", "default"}));
}

}  // namespace
}  // namespace platform
