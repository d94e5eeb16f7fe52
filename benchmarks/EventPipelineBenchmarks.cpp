// The event logger end to end, on a real main run loop and real time, against the local backend
// in-process (loopback HTTP, its SQLite store). Each pair: BM_<Name> / BM_<Name>_Baseline.
//   LogAdEventBurst/1000   the caller's time per event of a 1 000-event burst, with the uploads that
//                          burst causes and the records they carry     vs the same burst into the event
//                                                                         logger's work done the plain
//                                                                         way (PlainEventLog.h): each
//                                                                         event's payload built and handed
//                                                                         to its queue
//   BurstDelivery/100000   a 100 000-event burst from its first event until the backend holds every
//                          record, the heap left afterwards and the peak of resident memory during
//                          the burst, against the same records built and held alone
//                                                                       vs making the same records,
//                                                                         posting them 500 to a body one
//                                                                         after another and saving them
//                                                                         once the plain way (PlainBacklog.h)
//   BacklogDrain/100000    a launch that finds 100 000 events saved: the logger's construction on the
//                          host's thread (the worst of several, wall and CPU time), and the time until
//                          the backend holds them all (the first upload waits for the 5-second flush
//                          timer)
//   UnsavedAfterBurst/300  bursts of 300 events while every upload fails: how long after each burst
//                          some of its records are still only in memory (what a kill would lose)
// Counters (checked by the goals): uploads per burst, records the backend received per record logged
// (1 when each arrives exactly once), heap growth in MB, the burst's peak over its records' own size,
// microseconds on the host's thread (its CPU time in the goal), milliseconds a burst stays unsaved.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Kivo/Core/Backend/Internal/KivoApi.h"
#include "Kivo/Core/Backend/Internal/NetworkClient.h"
#include "Kivo/Telemetry/Internal/AdEventLogger.h"
#include "Kivo/Telemetry/Internal/EventBacklog.h"
#include "Kivo/Values/Internal/KivoAdFormatInternal.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Kivo/Values/Internal/SessionId.h"
#include "Platform/Foundation/AppDataRoot.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Json/JsonSerialization.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URLSession.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "benchmarks/BenchmarkLocalBackend.h"
#include "benchmarks/BenchmarkMainThread.h"
#include "benchmarks/PlainBacklog.h"
#include "benchmarks/PlainEventLog.h"
#include "benchmarks/ProcessMemory.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/EventStore.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kAppKey = "benchmark-app-key";           // the backlog's encryption
constexpr const char* kServerAppKey = "benchmark-server-key";  // "Kivo-App-Key"
constexpr auto kDeliveryLimit = std::chrono::minutes(5);

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double heapInUse() { return static_cast<double>(mallinfo2().uordblks); }

kivo::KivoAdInfo sampleAdInfo() {
  return kivo::KivoAdInfoInternal::make(kivo::KivoAdFormat::interstitial, "bench-unit-0123456789", 812.5, "AdMob");
}

// `count` impression records, as the logger makes them.
template <class Records>
Records sampleRecords(int count) {
  Records records;
  for (int i = 0; i < count; ++i) {
    records.push_back(kivo::AdLogEvent::make(kivo::AdLogEventType::adImpression,
                                             kivo::AdEventLogger::makeEventPayload(sampleAdInfo(), nullptr),
                                             kivo::currentSessionId())
                          .value());
  }
  return records;
}

// A fresh app root, the local backend and a backend client for it; the logger is the caller's.
class LocalPipeline {
 public:
  LocalPipeline() {
    server_ = bench::startLocalBackend(root_.path(), kServerAppKey, R"({"adUnits":[],"feeRate":0.3})");
    auto store = devserver::EventStore::open(root_.path() / "events.db", devserver::EventStore::Access::readOnly);
    if (!store) std::abort();
    store_ = *store;
    kivo::KivoConfiguration configuration;
    configuration.appKey = kServerAppKey;
    api_ = kivo::KivoApi::make(server_->apiBaseUrl(), configuration, nullptr,
                               std::make_shared<kivo::NetworkClient>(session_));
  }
  ~LocalPipeline() {
    platform::TaskEnvironment::resetProcessState();
    bench::MainThread::drain();
    session_.reset();
    server_->stop();
  }
  LocalPipeline(const LocalPipeline&) = delete;
  LocalPipeline& operator=(const LocalPipeline&) = delete;

  // Every upload from now on is answered 500.
  void failUploads() {
    devserver::Fault fault;
    fault.endpoint = devserver::Endpoint::events;
    fault.status = 500;
    fault.count = 1000000;
    server_->faults().add(fault);
  }

  void startLogger() { kivo::AdEventLogger::setShared(std::make_shared<kivo::AdEventLogger>(api_, kAppKey)); }

  std::int64_t uploads() const { return server_->requests().count(devserver::Endpoint::events); }
  std::int64_t eventsStored() const {
    const auto count = store_->eventCount();
    return count ? *count : -1;
  }
  std::size_t distinctEventsStored() const {
    const auto events = store_->recentEvents(static_cast<std::size_t>(std::max<std::int64_t>(eventsStored(), 0)));
    std::set<std::string> ids;
    if (events) {
      for (const auto& event : *events) ids.insert(event.eventId);
    }
    return ids.size();
  }

  // Waits until the backend holds `count` records; false when that takes too long.
  bool waitForEvents(std::int64_t count) const {
    const auto deadline = Clock::now() + kDeliveryLimit;
    while (eventsStored() < count) {
      if (Clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // What arrived after the last record: a duplicate would come within a round trip or two.
  void settle() const { std::this_thread::sleep_for(std::chrono::milliseconds(200)); }

  std::string apiBaseUrl() const { return server_->apiBaseUrl(); }
  const std::shared_ptr<kivo::KivoApi>& api() const { return api_; }
  const std::shared_ptr<platform::URLSession>& session() const { return session_; }

 private:
  platform::testing::TemporaryAppRoot root_;
  std::unique_ptr<devserver::DevServer> server_;
  std::shared_ptr<devserver::EventStore> store_;
  std::shared_ptr<platform::URLSession> session_ = platform::URLSession::make();
  std::shared_ptr<kivo::KivoApi> api_;
};

// Records the backend received per record logged: 1 when each arrived exactly once.
void countDelivery(benchmark::State& state, const LocalPipeline& pipeline, std::int64_t logged) {
  pipeline.settle();
  state.counters["sentPerLogged"] = static_cast<double>(pipeline.eventsStored()) / static_cast<double>(logged);
  state.counters["distinctPerLogged"] =
      static_cast<double>(pipeline.distinctEventsStored()) / static_cast<double>(logged);
}

int burstSize(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// Both sides of the pair start each burst from a trimmed heap: how much of it is free and where
// otherwise depends on what ran before, and the caller's allocations meet the consumer's there.
void startFromATrimmedHeap() { malloc_trim(0); }

void BM_LogAdEventBurst(benchmark::State& state) {
  bench::MainThread mainThread;
  LocalPipeline pipeline;
  pipeline.startLogger();
  const kivo::KivoAdInfo info = sampleAdInfo();
  std::int64_t logged = 0, mostUploads = 0;
  double slowestDelivery = 0;
  for (auto _ : state) {
    const std::int64_t uploadsBefore = pipeline.uploads();
    startFromATrimmedHeap();
    const auto start = Clock::now();
    for (int i = 0; i < burstSize(state); ++i) {
      kivo::AdEventLogger::logAdEvent(kivo::AdLogEventType::adImpression, info);
    }
    state.SetIterationTime(secondsSince(start) / burstSize(state));
    logged += burstSize(state);
    if (!pipeline.waitForEvents(logged)) return state.SkipWithError("the backend did not receive the burst");
    slowestDelivery = std::max(slowestDelivery, secondsSince(start));
    mostUploads = std::max(mostUploads, pipeline.uploads() - uploadsBefore);
  }
  state.counters["uploads"] = static_cast<double>(mostUploads);
  state.counters["deliveryUsPerEvent"] = slowestDelivery * 1e6 / burstSize(state);
  countDelivery(state, pipeline, logged);
}

// What the caller's side of an event is at least: the payload of the ad info (format, unit,
// network, latency) built and handed to a one-at-a-time queue, while that queue's consumer runs
// along doing the logger's work for each record, and the uploads the burst causes go to the same
// backend, as the logger's do.
void BM_LogAdEventBurst_Baseline(benchmark::State& state) {
  bench::MainThread mainThread;
  LocalPipeline pipeline;
  const auto log = bench::PlainEventLog::make({
      .apiBaseUrl = pipeline.apiBaseUrl(),
      .appKey = kServerAppKey,
      .secret = kAppKey,
      .sessionId = kivo::currentSessionId(),
      .backlogFile = platform::AppDataRoot::defaultsFile()->parent_path() / "floor-backlog",
      .session = pipeline.session(),
  });
  const kivo::KivoAdInfo info = sampleAdInfo();
  std::int64_t logged = 0;
  for (auto _ : state) {
    startFromATrimmedHeap();
    const auto start = Clock::now();
    for (int i = 0; i < burstSize(state); ++i) {
      platform::Json payload = platform::Json::object();
      payload["adFormat"] = kivo::analyticsName(info.adFormat);
      payload["adUnitId"] = info.adUnitId;
      payload["adNetwork"] = kivo::KivoAdInfoInternal::adNetwork(info).value_or("");
      payload["latency"] = info.latency.value_or(0);
      log->log(kivo::AdLogEventType::adImpression, std::move(payload));
    }
    state.SetIterationTime(secondsSince(start) / burstSize(state));
    logged += burstSize(state);
    if (!pipeline.waitForEvents(logged)) return state.SkipWithError("the backend did not receive the burst");
  }
  if (log->refusedUploads() > 0) state.SkipWithError("the backend refused an upload");
}

// Each burst is delivered (and may wait out the 5-second flush timer for a short tail) before the
// next: a fixed number of bursts rather than as many as a minimum time asks for.
BENCHMARK(BM_LogAdEventBurst)->Arg(1000)->UseManualTime()->Iterations(20);
BENCHMARK(BM_LogAdEventBurst_Baseline)->Arg(1000)->UseManualTime()->Iterations(20);

// What `count` records take in resident memory when built and held at once: the floor of what a
// burst of them keeps.
double recordsAloneMB(int count) {
  malloc_trim(0);
  const double before = bench::residentMB();
  double held = 0;
  {
    const auto records = sampleRecords<std::deque<kivo::AdLogEvent>>(count);
    held = bench::residentMB() - before;
  }
  malloc_trim(0);
  return held;
}

void BM_BurstDelivery(benchmark::State& state) {
  bench::MainThread mainThread;
  LocalPipeline pipeline;
  pipeline.startLogger();
  const kivo::KivoAdInfo info = sampleAdInfo();
  const double recordsMB = recordsAloneMB(burstSize(state));
  std::int64_t logged = 0;
  double heapBefore = 0, heapAfter = 0, peakMB = 0;
  for (auto _ : state) {
    state.PauseTiming();
    malloc_trim(0);
    heapBefore = heapInUse();
    const double residentBefore = bench::residentMB();
    bench::resetPeakResident();
    state.ResumeTiming();
    for (int i = 0; i < burstSize(state); ++i) {
      kivo::AdEventLogger::logAdEvent(kivo::AdLogEventType::adImpression, info);
    }
    logged += burstSize(state);
    if (!pipeline.waitForEvents(logged)) return state.SkipWithError("the backend did not receive the burst");
    state.PauseTiming();
    pipeline.settle();  // the last upload's result handled, the backlog removed
    heapAfter = heapInUse();
    peakMB = std::max(peakMB, bench::peakResidentMB() - residentBefore);
    state.ResumeTiming();
  }
  state.counters["uploads"] = static_cast<double>(pipeline.uploads());
  state.counters["heapGrowthMB"] = (heapAfter - heapBefore) / (1024 * 1024);
  state.counters["peakMB"] = peakMB;
  state.counters["recordsMB"] = recordsMB;
  state.counters["peakOverRecords"] = recordsMB > 0 ? peakMB / recordsMB : 0;
  countDelivery(state, pipeline, logged);
}

void BM_BurstDelivery_Baseline(benchmark::State& state) {
  bench::MainThread mainThread;  // the pipeline drains it when it ends
  LocalPipeline pipeline;
  auto request = pipeline.api()->makeRequest(kivo::KivoApi::Endpoint::analyticsEvents).value();
  const auto file = platform::AppDataRoot::defaultsFile()->parent_path() / "floor.txt";
  double peakMB = 0;
  for (auto _ : state) {
    state.PauseTiming();
    malloc_trim(0);
    const double residentBefore = bench::residentMB();
    bench::resetPeakResident();
    state.ResumeTiming();
    const auto events = sampleRecords<std::vector<kivo::AdLogEvent>>(burstSize(state));
    // Kept once, as the records must be before they leave.
    if (!bench::plainSaveBacklog(events, kAppKey, file)) return state.SkipWithError("the floor's save failed");
    for (std::size_t first = 0; first < events.size(); first += 500) {
      const std::vector<kivo::AdLogEvent> batch(
          events.begin() + static_cast<std::ptrdiff_t>(first),
          events.begin() + static_cast<std::ptrdiff_t>(std::min(events.size(), first + 500)));
      request.httpBody = platform::writeJson(kivo::KivoApi::eventsPayload(batch, "admob")).value();
      const auto reply = pipeline.session()->sendSynchronously(request);
      const auto* http = reply ? dynamic_cast<const platform::HTTPURLResponse*>(reply->response.get()) : nullptr;
      if (!http || http->statusCode() != 200) return state.SkipWithError("the backend refused a body");
    }
    peakMB = std::max(peakMB, bench::peakResidentMB() - residentBefore);
  }
  state.counters["peakMB"] = peakMB;
}

// One long burst is the measurement; repeating it says little more and costs minutes.
BENCHMARK(BM_BurstDelivery)->Arg(100000)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_BurstDelivery_Baseline)
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Samples of the host thread's time in the logger's construction, the last one the logger that
// drains the backlog; one sample would say little on a loaded machine.
constexpr int kHostThreadSamples = 5;

// The calling thread's CPU time.
double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What the first of anything costs in a process, apart from the logger: the background pool starts
// its threads for the first task posted, and the first allocation after the setup freed its records
// consolidates the heap. Together they made the one sample taken read about 10 ms.
void warmUpProcess() {
  std::promise<void> ran;
  platform::BackgroundPool::shared().post(platform::TaskPriority::defaultPriority, [&ran] { ran.set_value(); });
  ran.get_future().wait();
  malloc_trim(0);
}

void BM_BacklogDrain(benchmark::State& state) {
  bench::MainThread mainThread;
  LocalPipeline pipeline;
  kivo::EventBacklog(kAppKey).save(sampleRecords<std::deque<kivo::AdLogEvent>>(burstSize(state)));
  warmUpProcess();
  // The wall time includes whatever kept the thread from running on a loaded machine; its CPU time
  // is the logger's own work there.
  double hostThreadSeconds = 0, hostThreadCpuSeconds = 0;
  auto sample = [&](auto construct) {
    const auto wallStart = Clock::now();
    const double cpuStart = threadCpuSeconds();
    construct();
    hostThreadCpuSeconds = std::max(hostThreadCpuSeconds, threadCpuSeconds() - cpuStart);
    hostThreadSeconds = std::max(hostThreadSeconds, secondsSince(wallStart));
  };
  for (auto _ : state) {
    for (int i = 1; i < kHostThreadSamples; ++i) {
      // Gone at once: its restore on the logger's queue then does nothing more.
      std::unique_ptr<kivo::AdEventLogger> logger;
      sample([&] { logger = std::make_unique<kivo::AdEventLogger>(pipeline.api(), kAppKey); });
    }
    sample([&] { pipeline.startLogger(); });
    if (!pipeline.waitForEvents(burstSize(state))) return state.SkipWithError("the backlog did not drain");
  }
  state.counters["hostThreadUs"] = hostThreadSeconds * 1e6;
  state.counters["hostThreadCpuUs"] = hostThreadCpuSeconds * 1e6;
  state.counters["uploads"] = static_cast<double>(pipeline.uploads());
  countDelivery(state, pipeline, burstSize(state));
}
BENCHMARK(BM_BacklogDrain)->Arg(100000)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_UnsavedAfterBurst(benchmark::State& state) {
  bench::MainThread mainThread;
  LocalPipeline pipeline;
  pipeline.failUploads();
  pipeline.startLogger();
  const kivo::KivoAdInfo info = sampleAdInfo();
  const kivo::EventBacklog backlog(kAppKey);
  std::size_t logged = 0;
  double longestUnsaved = 0;
  for (auto _ : state) {
    for (int i = 0; i < burstSize(state); ++i) {
      kivo::AdEventLogger::logAdEvent(kivo::AdLogEventType::adImpression, info);
    }
    logged += static_cast<std::size_t>(burstSize(state));
    const auto burstEnd = Clock::now();
    // The defaults write their file before a reader sees the value: what load() finds is on disk.
    while (backlog.load().size() < logged) {
      if (Clock::now() - burstEnd > kDeliveryLimit) return state.SkipWithError("the burst was never saved");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    longestUnsaved = std::max(longestUnsaved, secondsSince(burstEnd));
  }
  state.counters["unsavedMs"] = longestUnsaved * 1e3;
}
BENCHMARK(BM_UnsavedAfterBurst)->Arg(300)->Iterations(13)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
