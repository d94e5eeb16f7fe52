#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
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
  done.wait(lock, [&] { return finished == kTasks; });
  EXPECT_FALSE(threads.empty());
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

}  // namespace
}  // namespace platform
