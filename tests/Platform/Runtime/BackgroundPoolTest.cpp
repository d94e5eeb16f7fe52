/*
 * Checks the order, timing and threading of BackgroundPool. While a TaskEnvironment exists, posted
 * tasks wait until the test runs them or moves the clock; without one, real worker threads take
 * them, and the tests meet them through a mutex and a condition variable. Most tasks refer to the
 * test's locals, so a test must not return while such a task can still run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/TaskEnvironment.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(BackgroundPoolTest, HigherPriorityRunsFirstThenOrderPosted) {
  TaskEnvironment env;
  std::vector<int> order;
  auto& pool = BackgroundPool::shared();
  pool.post(TaskPriority::utility, [&] { order.push_back(1); });
  pool.post(TaskPriority::defaultPriority, [&] { order.push_back(2); });
  pool.post(TaskPriority::userInitiated, [&] { order.push_back(3); });
  // Within one priority the posting order holds: 3 and 4 run before the default 2, and the utility
  // tasks 1 and 5 come last.
  pool.post(TaskPriority::userInitiated, [&] { order.push_back(4); });
  pool.post(TaskPriority::utility, [&] { order.push_back(5); });
  env.runUntilIdle();
  EXPECT_EQ(order, (std::vector<int>{3, 4, 2, 1, 5}));
}

TEST(BackgroundPoolTest, DelayedTaskWaitsForItsTime) {
  TaskEnvironment env;
  bool ran = false;
  BackgroundPool::shared().postDelayed(TaskPriority::userInitiated, 500ms, [&] { ran = true; });
  env.advanceBy(0.49s);
  EXPECT_FALSE(ran);
  // The two steps add up to the 500 ms delay; the task is due once that time is reached, not only
  // after it.
  env.advanceBy(0.01s);
  EXPECT_TRUE(ran);
}

TEST(BackgroundPoolTest, RealWorkersRunTasksOffTheMainThread) {
  std::mutex mutex;
  std::condition_variable done;
  std::set<std::thread::id> threads;
  int finished = 0;
  constexpr int kTasks = 32;
  for (int i = 0; i < kTasks; ++i) {
    BackgroundPool::shared().post(TaskPriority::defaultPriority, [&] {
      const bool main = isMainThread();
      std::lock_guard lock(mutex);
      if (!main) threads.insert(std::this_thread::get_id());
      ++finished;
      done.notify_all();
    });
  }
  std::unique_lock lock(mutex);
  // Waiting for all 32 also keeps the locals alive until the last task has counted itself.
  done.wait(lock, [&] { return finished == kTasks; });
  EXPECT_FALSE(threads.empty());
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

// Each worker is woken for work its busy or sleeping peers cannot take: eight tasks that each wait
// for all eight to be running finish only if all eight workers run them at once, the one waiting on
// a deadline included.
TEST(BackgroundPoolTest, RealWorkersAllTakeWorkWhileTheOthersBlock) {
  constexpr int kWorkers = 8;
  // This gives a worker a deadline to wait on; the empty closure uses no locals.
  BackgroundPool::shared().postDelayed(TaskPriority::utility, 1h, [] {});
  std::mutex mutex;
  std::condition_variable changed;
  int running = 0;
  int together = 0;
  for (int i = 0; i < kWorkers; ++i) {
    BackgroundPool::shared().post(TaskPriority::defaultPriority, [&] {
      std::unique_lock lock(mutex);
      ++running;
      changed.notify_all();
      // The wait gives up the lock so the other tasks can count themselves, and its 10 s limit
      // turns a missing worker into a failed expectation instead of a hang.
      if (changed.wait_for(lock, 10s, [&] { return running == kWorkers; })) ++together;
      changed.notify_all();
    });
  }
  std::unique_lock lock(mutex);
  changed.wait_for(lock, 20s, [&] { return together == kWorkers; });
  EXPECT_EQ(together, kWorkers);
  lock.unlock();
  TaskEnvironment dropThePendingPost;
}

// A delayed post earlier than the one the pool waits for runs at its own time, in due order.
TEST(BackgroundPoolTest, RealWorkersRunDelayedPostsInDueOrder) {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> ran;
  auto record = [&](std::string name) {
    return [&, name] {
      std::lock_guard lock(mutex);
      ran.push_back(name);
      changed.notify_all();
    };
  };
  // Posted latest first, so the expected order can come only from the due times.
  BackgroundPool::shared().postDelayed(TaskPriority::utility, 1h, record("in an hour"));
  BackgroundPool::shared().postDelayed(TaskPriority::utility, 40ms, record("40 ms"));
  BackgroundPool::shared().postDelayed(TaskPriority::utility, 20ms, record("20 ms"));
  std::unique_lock lock(mutex);
  changed.wait_for(lock, 10s, [&] { return ran.size() == 2; });
  EXPECT_EQ(ran, (std::vector<std::string>{"20 ms", "40 ms"}));
  lock.unlock();
  // The hour-long closure refers to the locals above. Being declared last, this environment is
  // destroyed before them, and the pending post goes with it.
  TaskEnvironment dropThePendingPost;
}

}  // namespace
}  // namespace platform
