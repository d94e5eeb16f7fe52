// Start-up with a large app info, on a host app's real main run loop against the local backend:
//   StartUpLargeAppInfo/<units>/<launch>  the first use of KivoAds, initialized(completion:) until its
//       completion, then the lookup of the app info's last unit until it is found. The local backend
//       serves an app info of <units> units; launch 0 is a first launch (no user defaults yet, the
//       app-info cache is written), launch 1 a later one (the defaults, and the cache in them, are
//       the previous launch's and are read first).
// No baseline: the goal is on growth, the time per unit at 100 000 units against 10 000, which stays
// flat only when decoding, caching and the lookup cost in proportion to the app info.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Kivo/Core/Internal/AdUnitLookup.h"
#include "Kivo/Core/Internal/KivoAdsInternal.h"
#include "Kivo/Core/KivoAds.h"
#include "Platform/Foundation/AppDataRoot.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "benchmarks/HostApp.h"

namespace {

enum class Launch { first, later };

// About 115 bytes a unit, as a large real app info has them; crash markers stay off.
std::string appInfoWithUnits(int count) {
  std::string text = R"({"feeRate":0.3,"sdkConfig":{"enableMarkerCheckpoints":false},"adUnits":[)";
  char unit[200];
  for (int i = 0; i < count; ++i) {
    std::snprintf(unit, sizeof unit,
                  R"(%s{"kivoAdUnitId":"unit-%07d","mediationAdUnitId":"ca-app-pub-3940256099942544/%010d",)"
                  R"("name":"Unit %d","type":"banner","refreshInterval":30})",
                  i == 0 ? "" : ",", i, i, i);
    text += unit;
  }
  text += "]}";
  return text;
}

std::string unitId(int index) {
  char text[32];
  std::snprintf(text, sizeof text, "unit-%07d", index);
  return text;
}

// Looks `id` up through the core service, as every load of a loader or view starts; true when found.
bool lookUpUnit(const std::string& id) {
  auto lookup = std::make_shared<kivo::AdUnitLookup>(kivo::KivoAdsInternal::core(kivo::KivoAds::shared()));
  bool found = false;
  bench::runMainLoop([&] {
    lookup->lookUp(id, [&](platform::Result<kivo::KivoAdUnitItem> item) {
      found = item && item->kivoAdUnitId == id;
      platform::MainRunLoop::shared().stop();
    });
  });
  return found;
}

// One launch: what the last one left for the main thread runs, the process starts anew with a heap
// that has given its free memory back (a new process touches all its memory for the first time,
// at every size alike), and a first launch also finds no user defaults.
void relaunch(Launch launch) {
  bench::drainMainQueue();
  platform::TaskEnvironment::resetProcessState();
  malloc_trim(0);
  if (launch == Launch::first) std::filesystem::remove(*platform::AppDataRoot::defaultsFile());
}

void BM_StartUpLargeAppInfo(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  const Launch launch = state.range(1) == 0 ? Launch::first : Launch::later;
  bench::HostApp app(bench::Backend::local, bench::Markers::off, appInfoWithUnits(units));
  if (auto error = bench::startSdk()) return state.SkipWithError(error->message().c_str());  // leaves the cache
  const std::string lastUnit = unitId(units - 1);
  for (auto _ : state) {
    state.PauseTiming();
    relaunch(launch);
    state.ResumeTiming();
    kivo::KivoAds::shared();
    if (auto error = bench::startSdk()) return state.SkipWithError(error->message().c_str());
    if (!lookUpUnit(lastUnit)) return state.SkipWithError("the last unit was not found");
  }
}
BENCHMARK(BM_StartUpLargeAppInfo)->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
