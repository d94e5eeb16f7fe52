// The event logger's stored backlog at 1 000, 10 000 and 100 000 events. Each pair:
// BM_<Name> / BM_<Name>_Baseline, times for the whole backlog; the growth goals hold the time per
// event at ten times the events within a bound of the smaller size's.
//   BacklogSave     the logger's write into the user defaults of a real app root (a plist file)
//                                  vs the same text written the plain way (PlainBacklog.h), a piece
//                                    at a time sealed, in base64 and written on, in one atomic
//                                    file write
//   BacklogRestore  the logger's read of it back into records, the defaults already loaded
//                                  vs base64, AES-GCM open in place, and the records taken from the
//                                    elements one by one as the JSON parser reads them
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "Kivo/Telemetry/Internal/AdEventLogger.h"
#include "Kivo/Telemetry/Internal/EventBacklog.h"
#include "Kivo/Values/Internal/AdLogEvent.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Kivo/Values/Internal/SessionId.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Foundation/UserDefaults.h"
#include "benchmarks/PlainBacklog.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kAppKey = "benchmark-app-key";

// Events as a busy app logs them: each kind, with the ad info that kind carries.
std::deque<kivo::AdLogEvent> sampleEvents(std::size_t count) {
  using kivo::AdLogEventType;
  const kivo::KivoAdInfo loaded =
      kivo::KivoAdInfoInternal::make(kivo::KivoAdFormat::rewarded, "bench-unit-0123456789", 812.5, "AdMob");
  const kivo::KivoAdInfo requested =
      kivo::KivoAdInfoInternal::make(kivo::KivoAdFormat::banner, "bench-unit-0123456789", std::nullopt, std::nullopt);
  const std::pair<AdLogEventType, const kivo::KivoAdInfo*> kinds[] = {{AdLogEventType::adRequest, &requested},
                                                                      {AdLogEventType::adResponse, &loaded},
                                                                      {AdLogEventType::adImpression, &loaded},
                                                                      {AdLogEventType::adClick, &loaded}};
  std::deque<kivo::AdLogEvent> events;
  for (std::size_t i = 0; i < count; ++i) {
    const auto& [type, info] = kinds[i % std::size(kinds)];
    events.push_back(
        kivo::AdLogEvent::make(type, kivo::AdEventLogger::makeEventPayload(*info, nullptr), kivo::currentSessionId())
            .value());
  }
  return events;
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::size_t eventCount(const benchmark::State& state) { return static_cast<std::size_t>(state.range(0)); }

// Large buffers cost their first touch of fresh pages; without this, a row would run faster or
// slower by what the rows before it left in the heap.
void startFromATrimmedHeap() { malloc_trim(0); }

// Each side saves once before timing: a row measures the rewrite of a backlog already stored, the
// logger's usual save. The first save of a process also touches every page of the stored text for
// the first time, and a repetition's mean would weigh it by however many iterations it ran.
void BM_BacklogSave(benchmark::State& state) {
  platform::testing::TemporaryAppRoot root;
  const auto events = sampleEvents(eventCount(state));
  const kivo::EventBacklog backlog(kAppKey);
  backlog.save(events);
  startFromATrimmedHeap();
  for (auto _ : state) {
    const auto start = Clock::now();
    backlog.save(events);
    state.SetIterationTime(secondsSince(start));
  }
}

void BM_BacklogSave_Baseline(benchmark::State& state) {
  platform::testing::TemporaryAppRoot root;
  const auto events = sampleEvents(eventCount(state));
  // The floor writes the very bytes the logger seals.
  kivo::EventBacklog(kAppKey).save(events);
  const auto stored = kivo::KivoCrypto::decryptBase64(
      platform::UserDefaults::standard()->string(kivo::EventBacklog::kDefaultsKey).value_or(""), kAppKey);
  if (!stored || platform::stringOf(*stored) != bench::plainBacklogText(events)) {
    return state.SkipWithError("the plain text differs from the logger's");
  }
  const auto file = root.defaultsFile().parent_path() / "floor.txt";
  if (!bench::plainSaveBacklog(events, kAppKey, file)) return state.SkipWithError("the floor's write failed");
  startFromATrimmedHeap();
  for (auto _ : state) {
    const auto start = Clock::now();
    if (!bench::plainSaveBacklog(events, kAppKey, file)) state.SkipWithError("the floor's write failed");
    state.SetIterationTime(secondsSince(start));
  }
}

// The stored text of `count` sample events, as the logger left it in the standard defaults.
std::string storeBacklog(std::size_t count) {
  kivo::EventBacklog(kAppKey).save(sampleEvents(count));
  return platform::UserDefaults::standard()->string(kivo::EventBacklog::kDefaultsKey).value_or("");
}

void BM_BacklogRestore(benchmark::State& state) {
  platform::testing::TemporaryAppRoot root;
  storeBacklog(eventCount(state));
  const kivo::EventBacklog backlog(kAppKey);
  for (auto _ : state) {
    startFromATrimmedHeap();  // a restore happens once a launch, into memory not touched yet
    const auto start = Clock::now();
    const auto restored = backlog.load();
    state.SetIterationTime(secondsSince(start));
    if (restored.size() != eventCount(state)) state.SkipWithError("the backlog did not restore");
  }
}

void BM_BacklogRestore_Baseline(benchmark::State& state) {
  platform::testing::TemporaryAppRoot root;
  const std::string stored = storeBacklog(eventCount(state));
  for (auto _ : state) {
    startFromATrimmedHeap();
    const auto start = Clock::now();
    const auto restored = bench::plainRecords(stored, kAppKey);
    state.SetIterationTime(secondsSince(start));
    if (!restored || restored->size() != eventCount(state)) state.SkipWithError("the backlog did not restore");
  }
}

void registerScaling(const char* name, void (*benchmark)(benchmark::State&)) {
  for (const int events : {1000, 10000, 100000}) {
    benchmark::RegisterBenchmark(name, benchmark)->Arg(events)->UseManualTime()->Unit(benchmark::kMillisecond);
  }
}

[[maybe_unused]] const bool registered = [] {
  registerScaling("BM_BacklogSave", BM_BacklogSave);
  registerScaling("BM_BacklogSave_Baseline", BM_BacklogSave_Baseline);
  registerScaling("BM_BacklogRestore", BM_BacklogRestore);
  registerScaling("BM_BacklogRestore_Baseline", BM_BacklogRestore_Baseline);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
