/*
 * Checks that ConcurrentQueue runs barriers alone and lets a read see those submitted before it,
 * once under a TaskEnvironment and once with real threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Platform/Runtime/ConcurrentQueue.h"
#include "Platform/Runtime/TaskEnvironment.h"

namespace platform {
namespace {

TEST(ConcurrentQueueTest, ReadSeesEveryBarrierSubmittedBeforeIt) {
  TaskEnvironment env;
  ConcurrentQueue queue("com.kivo.test.state");
  int value = 0;
  queue.asyncBarrier([&] { value = 1; });
  queue.asyncBarrier([&] { value = 2; });
  // The read first lets both queued barriers finish, so it sees 2 without the environment being
  // run.
  EXPECT_EQ(queue.syncValue([&] { return value; }), 2);
  queue.asyncBarrier([&] { value = 3; });
  env.runUntilIdle();
  EXPECT_EQ(value, 3);
}

TEST(ConcurrentQueueTest, BarriersRunAloneWhileReadersShareWithRealThreads) {
  ConcurrentQueue queue("com.kivo.test.rw");
  std::atomic<int> readers{0};
  std::atomic<bool> writerSawReader{false}, twoWriters{false};
  std::atomic<int> writers{0};
  int state = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 300; ++i) {
        // Of 300 rounds, the 100 with i divisible by 3 submit a barrier, so 4 threads make 400.
        if (i % 3 == 0) {
          queue.asyncBarrier([&] {
            if (writers.fetch_add(1) != 0) twoWriters = true;
            if (readers.load() != 0) writerSawReader = true;
            // A plain int is enough because barriers exclude each other; overlapping ones could
            // lose a count.
            ++state;
            writers.fetch_sub(1);
          });
        } else {
          queue.sync([&] {
            readers.fetch_add(1);
            if (writers.load() != 0) writerSawReader = true;
            readers.fetch_sub(1);
          });
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(queue.syncValue([&] { return state; }), 400);
  EXPECT_FALSE(writerSawReader);
  EXPECT_FALSE(twoWriters);
}

}  // namespace
}  // namespace platform
