#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <future>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/OneShotTimer.h"
#include "Platform/Runtime/RepeatingTimer.h"
#include "Platform/Runtime/TaskEnvironment.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// On the real run loop and pool: a deadline too far to represent must let the threads sleep, so the
// process's CPU time stays far below the wall time that passes.
const std::vector<Duration> kFarDelays = {Duration(1e10), Duration(1e300),
                                          Duration(std::numeric_limits<double>::infinity())};

double processCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The process's CPU time over a short real interval, as a share of that interval.
double cpuShareWhileIdle() {
  const auto wallStart = std::chrono::steady_clock::now();
  const double cpuStart = processCpuSeconds();
  std::this_thread::sleep_for(300ms);
  const double cpu = processCpuSeconds() - cpuStart;
  return cpu / std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
}

TEST(FarDeadlineTest, TimersFarInTheFutureLetTheRealMainRunLoopSleep) {
  std::vector<std::unique_ptr<OneShotTimer>> oneShots;
  std::vector<std::unique_ptr<RepeatingTimer>> repeating;
  std::promise<void> started;
  std::thread host([&] {
    MainQueue::async([&] {
      for (Duration delay : kFarDelays) {
        oneShots.push_back(std::make_unique<OneShotTimer>());
        oneShots.back()->start(delay, [] { ADD_FAILURE() << "a timer that never comes due fired"; });
        repeating.push_back(std::make_unique<RepeatingTimer>());
        repeating.back()->start(delay, [] { ADD_FAILURE() << "a timer that never comes due fired"; });
      }
      started.set_value();
    });
    MainRunLoop::shared().run();
  });
  started.get_future().wait();
  EXPECT_LT(cpuShareWhileIdle(), 0.25);
  MainQueue::async([&] {
    oneShots.clear();
    repeating.clear();
    MainRunLoop::shared().stop();
  });
  host.join();
  TaskEnvironment handBackTheMainThread;
}

// Workers that have just run work look for more only briefly, then sleep as well.
TEST(FarDeadlineTest, DelayedPostsFarInTheFutureLetThePoolSleep) {
  for (Duration delay : kFarDelays) {
    BackgroundPool::shared().postDelayed(TaskPriority::utility, delay,
                                         [] { ADD_FAILURE() << "a post that never comes due ran"; });
  }
  std::vector<std::future<void>> ran;
  for (int i = 0; i < 16; ++i) {
    auto done = std::make_shared<std::promise<void>>();
    ran.push_back(done->get_future());
    BackgroundPool::shared().post(TaskPriority::utility, [done] { done->set_value(); });
  }
  for (auto& future : ran) future.wait();
  EXPECT_LT(cpuShareWhileIdle(), 0.25);
  TaskEnvironment dropThePendingPosts;
}

// The same rule under a manual clock: fast-forwarding never reaches them.
TEST(FarDeadlineTest, AManualClockNeverReachesThem) {
  TaskEnvironment env;
  std::vector<std::unique_ptr<OneShotTimer>> timers;
  for (Duration delay : kFarDelays) {
    timers.push_back(std::make_unique<OneShotTimer>());
    timers.back()->start(delay, [] { ADD_FAILURE() << "a timer that never comes due fired"; });
    BackgroundPool::shared().postDelayed(TaskPriority::utility, delay,
                                         [] { ADD_FAILURE() << "a post that never comes due ran"; });
  }
  EXPECT_TRUE(env.fastForwardUntilNoTasksRemain());
  EXPECT_EQ(env.pendingTimerCount(), kFarDelays.size());
}

}  // namespace
}  // namespace platform
