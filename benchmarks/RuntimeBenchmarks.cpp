// Baselines that later benchmarks are measured against, in the same run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/OperationQueue.h"
#include "Platform/Runtime/SerialQueue.h"

namespace {

// One post to the main queue and its run, with the main run loop on its own thread.
void BM_MainQueuePost(benchmark::State& state) {
  std::thread host([] { platform::MainRunLoop::shared().run(); });
  std::atomic<int64_t> ran{0};
  int64_t posted = 0;
  for (auto _ : state) {
    platform::MainQueue::async([&] { ran.fetch_add(1, std::memory_order_relaxed); });
    ++posted;
  }
  while (ran.load() != posted) std::this_thread::yield();
  platform::MainRunLoop::shared().stop();
  host.join();
}
BENCHMARK(BM_MainQueuePost);

// One hand-off to a serial queue (the cost a caller pays), drained at the end.
void BM_SerialQueueHandOff(benchmark::State& state) {
  platform::SerialQueue queue("com.kivo.bench.serial");
  int64_t ran = 0;
  for (auto _ : state) queue.async([&] { ++ran; });
  queue.sync([] {});
  benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_SerialQueueHandOff);

// One hand-off to a one-at-a-time operation queue.
void BM_OperationQueuePost(benchmark::State& state) {
  platform::OperationQueue queue;
  std::mutex mutex;
  std::condition_variable done;
  int64_t ran = 0, posted = 0;
  for (auto _ : state) {
    queue.addOperation([&] {
      std::lock_guard lock(mutex);
      ++ran;
      done.notify_all();
    });
    ++posted;
  }
  std::unique_lock lock(mutex);
  done.wait(lock, [&] { return ran == posted; });
}
BENCHMARK(BM_OperationQueuePost);

}  // namespace

BENCHMARK_MAIN();
