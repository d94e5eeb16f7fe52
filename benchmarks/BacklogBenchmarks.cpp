// The event logger's stored backlog at 1 000, 10 000 and 100 000 events, every time per event so
// that a cost growing faster than the backlog shows in the table. Each pair: BM_<Name> / BM_<Name>_Baseline.
//   BacklogSave     the logger's write into the user defaults of a real app root (a plist file)
//                                  vs the SDK's text writer, seal and base64 of the same records and
//                                    one atomic file write of that text
//   BacklogRestore  the logger's read of it back into records, the defaults already loaded
//                                  vs base64, AES-GCM open and one JSON parse of the same text
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <utility>

#include "Kivo/Telemetry/Internal/AdEventLogger.h"
#include "Kivo/Telemetry/Internal/EventBacklog.h"
#include "Kivo/Values/Internal/AdLogEvent.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Kivo/Values/Internal/SessionId.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Json/JsonSerialization.h"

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

void BM_BacklogSave(benchmark::State& state) {
  platform::testing::TemporaryAppRoot root;
  const auto events = sampleEvents(eventCount(state));
  const kivo::EventBacklog backlog(kAppKey);
  for (auto _ : state) {
    const auto start = Clock::now();
    backlog.save(events);
    state.SetIterationTime(secondsSince(start) / static_cast<double>(events.size()));
  }
}

void BM_BacklogSave_Baseline(benchmark::State& state) {
  platform::testing::TemporaryAppRoot root;
  const auto events = sampleEvents(eventCount(state));
  const auto file = root.defaultsFile().parent_path() / "floor.txt";
  for (auto _ : state) {
    const auto start = Clock::now();
    std::string text = "[";
    for (const kivo::AdLogEvent& event : events) {
      if (text.size() > 1) text += ',';
      event.appendBacklogText(text);
    }
    text += ']';
    auto sealed = kivo::KivoCrypto::encryptToBase64(platform::bytesOf(text), kAppKey);
    if (!sealed || !platform::FileManager::writeAtomically(file, platform::bytesOf(*sealed))) {
      state.SkipWithError("the floor's write failed");
    }
    state.SetIterationTime(secondsSince(start) / static_cast<double>(events.size()));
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
    const auto start = Clock::now();
    const std::vector<kivo::AdLogEvent> restored = backlog.load();
    state.SetIterationTime(secondsSince(start) / static_cast<double>(eventCount(state)));
    if (restored.size() != eventCount(state)) state.SkipWithError("the backlog did not restore");
  }
}

void BM_BacklogRestore_Baseline(benchmark::State& state) {
  platform::testing::TemporaryAppRoot root;
  const std::string stored = storeBacklog(eventCount(state));
  for (auto _ : state) {
    const auto start = Clock::now();
    const auto bytes = kivo::KivoCrypto::decryptBase64(stored, kAppKey);
    const auto parsed = bytes ? platform::parseJson(*bytes) : platform::Result<platform::Json>(platform::Json());
    state.SetIterationTime(secondsSince(start) / static_cast<double>(eventCount(state)));
    if (!parsed || parsed->size() != eventCount(state)) state.SkipWithError("the backlog did not parse");
  }
}

// Fixed iterations: a 100 000-event save takes a tenth of a second, while the per-event time that
// Google Benchmark sees would make it ask for millions.
void registerScaling(const char* name, void (*benchmark)(benchmark::State&)) {
  for (const auto& [events, iterations] : {std::pair{1000, 100}, std::pair{10000, 10}, std::pair{100000, 3}}) {
    benchmark::RegisterBenchmark(name, benchmark)
        ->Arg(events)
        ->Iterations(iterations)
        ->UseManualTime()
        ->Unit(benchmark::kNanosecond);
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
