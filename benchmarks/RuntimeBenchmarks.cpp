// Baselines that later benchmarks are measured against, in the same run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "Platform/Runtime/BackgroundPool.h"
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

// Voluntary context switches of the whole process so far: how often its threads went to sleep.
int64_t processSleeps() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_nvcsw;
}

// Hops from the main thread to the background pool and back, the main run loop running on the
// benchmark's thread; `idleGap` of real time passes (untimed) before each hop, `delay` is the delayed
// post's wait (none: a plain post).
void poolHops(benchmark::State& state, std::chrono::microseconds idleGap, platform::Duration delay) {
  const int64_t sleepsBefore = processSleeps();
  std::function<void()> step = [&] {
    if (!state.KeepRunning()) return platform::MainRunLoop::shared().stop();
    if (idleGap.count() > 0) {
      state.PauseTiming();
      std::this_thread::sleep_for(idleGap);
      state.ResumeTiming();
    }
    auto back = [&] { platform::MainQueue::async(step); };
    if (delay.count() > 0) {
      platform::BackgroundPool::shared().postDelayed(platform::TaskPriority::userInitiated, delay, back);
    } else {
      platform::BackgroundPool::shared().post(platform::TaskPriority::userInitiated, back);
    }
  };
  platform::MainQueue::async(step);
  platform::MainRunLoop::shared().run();
  state.counters["sleepsPerHop"] = double(processSleeps() - sleepsBefore) / double(state.iterations());
}

// The honest floor of a hop: one round trip to another thread and back over condition variables,
// each side asleep until it is woken, as a main thread and a pool worker with nothing else to do.
// With a `delay`, the other thread replies once it has passed, as one thread waiting on a deadline.
void conditionVariableRoundTrips(benchmark::State& state, std::chrono::microseconds idleGap,
                                 std::chrono::microseconds delay) {
  using SteadyTime = std::chrono::steady_clock::time_point;
  std::mutex mutex;
  std::condition_variable there, back;
  std::optional<SteadyTime> ping;  // the time to reply at
  bool pong = false, done = false;
  std::thread peer([&] {
    std::unique_lock lock(mutex);
    for (;;) {
      there.wait(lock, [&] { return ping || done; });
      if (done) return;
      const SteadyTime due = *ping;
      ping.reset();
      lock.unlock();
      if (delay.count() > 0) std::this_thread::sleep_until(due);
      lock.lock();
      pong = true;
      lock.unlock();
      back.notify_one();
      lock.lock();
    }
  });
  const int64_t sleepsBefore = processSleeps();
  for (auto _ : state) {
    if (idleGap.count() > 0) {
      state.PauseTiming();
      std::this_thread::sleep_for(idleGap);
      state.ResumeTiming();
    }
    {
      std::lock_guard lock(mutex);
      ping = std::chrono::steady_clock::now() + delay;
    }
    there.notify_one();
    std::unique_lock lock(mutex);
    back.wait(lock, [&] { return pong; });
    pong = false;
  }
  state.counters["sleepsPerHop"] = double(processSleeps() - sleepsBefore) / double(state.iterations());
  {
    std::lock_guard lock(mutex);
    done = true;
  }
  there.notify_one();
  peer.join();
}

void BM_PoolHop(benchmark::State& state) { poolHops(state, {}, {}); }
void BM_PoolHop_Baseline(benchmark::State& state) { conditionVariableRoundTrips(state, {}, {}); }
BENCHMARK(BM_PoolHop)->UseRealTime();
BENCHMARK(BM_PoolHop_Baseline)->UseRealTime();

// After an idle gap longer than any poll: both sides are asleep when the hop starts.
void BM_PoolHopAfterIdle(benchmark::State& state) { poolHops(state, std::chrono::microseconds(300), {}); }
void BM_PoolHopAfterIdle_Baseline(benchmark::State& state) {
  conditionVariableRoundTrips(state, std::chrono::microseconds(300), {});
}
BENCHMARK(BM_PoolHopAfterIdle)->UseRealTime();
BENCHMARK(BM_PoolHopAfterIdle_Baseline)->UseRealTime();

// A delayed post's hop: the pool wakes for its deadline, runs it and hands back to the main thread.
// The floor wakes one thread at the same deadline.
void BM_DelayedPoolHop(benchmark::State& state) { poolHops(state, {}, std::chrono::microseconds(200)); }
void BM_DelayedPoolHop_Baseline(benchmark::State& state) {
  conditionVariableRoundTrips(state, {}, std::chrono::microseconds(200));
}
BENCHMARK(BM_DelayedPoolHop)->UseRealTime();
BENCHMARK(BM_DelayedPoolHop_Baseline)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
