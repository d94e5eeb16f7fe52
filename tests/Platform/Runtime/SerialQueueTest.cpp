/*
 * Checks the ordering and exclusion of SerialQueue and OperationQueue. Under a TaskEnvironment,
 * async work waits until the test runs it or a sync call forces it through. Without one it runs
 * alongside the test on real threads, and a sync that has returned marks the point where results
 * may be read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Runtime/OperationQueue.h"
#include "Platform/Runtime/SerialQueue.h"
#include "Platform/Runtime/TaskEnvironment.h"

namespace platform {
namespace {

TEST(SerialQueueTest, RunsBlocksInOrderAndSyncAfterEarlierBlocks) {
  TaskEnvironment env;
  SerialQueue queue("com.kivo.test.serial", TaskPriority::utility);
  std::vector<int> order;
  queue.async([&] { order.push_back(1); });
  queue.async([&] { order.push_back(2); });
  queue.sync([&] { order.push_back(3); });  // earlier blocks first, even under one thread
  queue.async([&] { order.push_back(4); });
  env.runUntilIdle();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(queue.label(), "com.kivo.test.serial");
}

TEST(SerialQueueTest, SyncValueReturnsTheBlocksResult) {
  TaskEnvironment env;
  SerialQueue queue("q");
  EXPECT_EQ(queue.syncValue([] { return 42; }), 42);
  // isCurrent follows the queue's running work: true inside the block, false once it has returned.
  EXPECT_TRUE(queue.syncValue([&] { return queue.isCurrent(); }));
  EXPECT_FALSE(queue.isCurrent());
}

TEST(SerialQueueTest, RealThreadsNeverOverlapAndKeepOrder) {
  SerialQueue queue("com.kivo.test.real");
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  std::vector<int> order;
  // order has no lock of its own; it relies on the queue running one block at a time.
  auto work = [&](int i) {
    if (inside.fetch_add(1) != 0) overlapped = true;
    order.push_back(i);
    inside.fetch_sub(1);
  };
  std::vector<std::thread> submitters;
  for (int t = 0; t < 4; ++t) {
    submitters.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        // Mixes 4 sync calls into each submitter's 200 blocks. The async branch copies t and i,
        // because its block may run after the loop has moved on.
        if (i % 50 == 0)
          queue.sync([&] { work(t * 1000 + i); });
        else
          queue.async([&, t, i] { work(t * 1000 + i); });
      }
    });
  }
  for (auto& s : submitters) s.join();
  queue.sync([] {});  // every earlier block has finished
  EXPECT_FALSE(overlapped);
  ASSERT_EQ(order.size(), 800u);
  for (int t = 0; t < 4; ++t) {  // each submitter's blocks ran in the order it submitted them
    int last = -1;
    for (int v : order) {
      // Dividing by 1000 recovers the submitter: 2150 belongs to submitter 2.
      if (v / 1000 != t) continue;
      EXPECT_GT(v, last);
      last = v;
    }
  }
}

TEST(SerialQueueTest, SyncFromAnotherThreadWaitsForQueuedWork) {
  SerialQueue queue("q");
  std::promise<void> release;
  // Shared because the block holds its own copy, which a plain future does not allow.
  auto released = release.get_future().share();
  std::vector<int> order;
  queue.async([&, released] {
    released.wait();
    order.push_back(1);
  });
  auto syncer = std::async(std::launch::async, [&] { queue.sync([&] { order.push_back(2); }); });
  release.set_value();
  syncer.get();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(SerialQueueDeathTest, SyncFromItsOwnWorkAborts) {
  // In this style the child process starts the program afresh, so threads already running in the
  // parent do not disturb it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        SerialQueue queue("com.kivo.test.self");
        queue.sync([&] { queue.sync([] {}); });
      },
      "sync\\(\\) called from its own work");
}

TEST(OperationQueueTest, RunsOneOperationAtATimeInOrderAdded) {
  TaskEnvironment env;
  OperationQueue queue;
  std::vector<int> order;
  for (int i = 0; i < 5; ++i)
    queue.addOperation([&, i] {
      order.push_back(i);
      // All five operations are queued before the environment runs, so 99 lands behind 4.
      if (i == 0) queue.addOperation([&] { order.push_back(99); });
    });
  env.runUntilIdle();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 99}));
}

}  // namespace
}  // namespace platform
