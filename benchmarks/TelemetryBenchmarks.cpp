// Telemetry costs, each paired with the baseline it is judged against: BM_<Name> / BM_<Name>_Baseline.
//   LogAdEvent       the caller's cost of one event with a live logger  vs one bare operation-queue post
//   CrashMarker      one recording and removal, markers on               vs a lifecycle-file look-up, a record
//                                                                          built with nlohmann-json, written
//                                                                          into a new flag file, and the flag
//                                                                          unlinked
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "Kivo/Telemetry/Internal/AdEventLogger.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Kivo/Values/Internal/SessionId.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/OperationQueue.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "benchmarks/BenchmarkMainThread.h"
#include "benchmarks/PlainMarkerFile.h"

namespace {

using Clock = std::chrono::steady_clock;

// Events are timed in bursts that end where the logger uploads (its batch size); between bursts
// the logger catches up, untimed, so every burst meets the same logger.
constexpr int kBurst = 20;
constexpr const char* kAppKey = "benchmark-app-key";

// Counts the events of every upload and lets a waiter know.
class Uploads {
 public:
  void add(std::size_t count) {
    {
      std::lock_guard lock(mutex_);
      received_ += count;
    }
    changed_.notify_all();
  }
  void waitFor(std::size_t total) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return received_ >= total; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t received_ = 0;
};

// An upload that succeeds at once, on the logger's own thread.
class SucceedingApi final : public kivo::KivoApiProtocol {
 public:
  explicit SucceedingApi(std::shared_ptr<Uploads> uploads) : uploads_(std::move(uploads)) {}
  void fetchAppInfo(AppInfoCompletion) override {}
  void fetchRemoteAppInfo(int, double, double, AppInfoCompletion) override {}
  void sendEvents(std::vector<kivo::AdLogEvent> events, SendCompletion completion) override {
    completion(platform::Result<void>::success());
    uploads_->add(events.size());  // after the completion posted its hop to the main thread
  }

 private:
  std::shared_ptr<Uploads> uploads_;
};

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_LogAdEvent(benchmark::State& state) {
  bench::MainThread mainThread;
  auto uploads = std::make_shared<Uploads>();
  kivo::AdEventLogger::setShared(
      std::make_shared<kivo::AdEventLogger>(std::make_shared<SucceedingApi>(uploads), kAppKey));
  const kivo::KivoAdInfo info =
      kivo::KivoAdInfoInternal::make(kivo::KivoAdFormat::interstitial, "bench-unit", 812.5, "AdMob");
  std::size_t logged = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int i = 0; i < kBurst; ++i) kivo::AdEventLogger::logAdEvent(kivo::AdLogEventType::adImpression, info);
    state.SetIterationTime(secondsSince(start) / kBurst);
    logged += kBurst;
    uploads->waitFor(logged);
    bench::MainThread::drain();  // the upload's result is on the logger queue, ahead of the next burst
  }
  platform::TaskEnvironment::resetProcessState();
}
// The untimed catch-up after each burst costs far more than the timed part, so the number of bursts
// is fixed rather than grown until the timed part reaches the minimum time.
constexpr int kBursts = 1000;
BENCHMARK(BM_LogAdEvent)->UseManualTime()->Iterations(kBursts);

void BM_LogAdEvent_Baseline(benchmark::State& state) {
  platform::OperationQueue queue;
  std::mutex mutex;
  std::condition_variable done;
  std::size_t ran = 0, posted = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int i = 0; i < kBurst; ++i) {
      queue.addOperation([&] {
        std::lock_guard lock(mutex);
        ++ran;
        done.notify_all();
      });
    }
    state.SetIterationTime(secondsSince(start) / kBurst);
    posted += kBurst;
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return ran == posted; });
  }
}
BENCHMARK(BM_LogAdEvent_Baseline)->UseManualTime()->Iterations(kBursts);

void BM_CrashMarker(benchmark::State& state) {
  platform::testing::TemporaryAppRoot root;
  kivo::CrashMarkerStore::setMarkerCheckpointsEnabled(true);
  const kivo::KivoAdInfo info = kivo::KivoAdInfoInternal::make(kivo::KivoAdFormat::banner, "bench-unit", 3, "AdMob");
  for (auto _ : state) {
    kivo::CrashMarkerStore::recordAdCallbackCheckpoint("onAdClicked", info);
    kivo::CrashMarkerStore::removeFlagFile(kivo::CrashMarkerCheckpoint::adCallback);
  }
  platform::TaskEnvironment::resetProcessState();
}
BENCHMARK(BM_CrashMarker)->Unit(benchmark::kMicrosecond);

// The plainest way to do a marker's work: look for the lifecycle file, build the record with
// nlohmann-json and write it into the flag file, then remove the flag (PlainMarkerFile.h).
void BM_CrashMarker_Baseline(benchmark::State& state) {
  platform::testing::TemporaryAppRoot root;
  const std::filesystem::path folder = root.cachesDirectory() / kivo::CrashMarkerStore::kMarkerFolderName;
  std::filesystem::create_directories(folder);
  const std::filesystem::path lifecycle = folder / kivo::CrashMarkerStore::kLifecycleFileName;
  bench::PlainMarkerFile flag(folder / kivo::CrashMarkerStore::flagFileName(kivo::CrashMarkerCheckpoint::adCallback));
  const std::string sessionId = kivo::currentSessionId();
  for (auto _ : state) {
    const std::string lifecycleEvent = bench::plainLifecycleEvent(lifecycle);
    const nlohmann::json metadata = {{"phase", "onAdClicked"}, {"adUnitId", "bench-unit"}, {"adNetwork", "AdMob"}};
    nlohmann::json marker = {
        {"timestamp", std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count()},
        {"checkpoint", "ad_callback"},
        {"metadata", {{"type", "adCallback"}, {"adCallback", metadata}}},
        {"sessionId", sessionId}};
    if (!lifecycleEvent.empty()) marker["lifecycleEvent"] = nlohmann::json::parse(lifecycleEvent);
    std::string record = marker.dump();
    if (!flag.record(std::move(record))) {
      state.SkipWithError("the marker file cannot be written");
      break;
    }
    flag.remove();
  }
}
BENCHMARK(BM_CrashMarker_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
