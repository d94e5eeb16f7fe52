// A full-screen load on a host app's real main run loop, after start-up against the local backend:
//   InterstitialLoad  a fire-and-forget load through KivoInterstitialAdLoader until its success
//                     callback                      vs the ad-serving stand-in's own load of the same
//                                                      unit, answer on the main thread
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "Kivo/Core/KivoAds.h"
#include "Kivo/Formats/FullScreen/KivoInterstitialAdLoader.h"
#include "Platform/AdServing/FullScreen/InterstitialAd.h"
#include "Platform/AdServing/Request/Request.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "benchmarks/HostApp.h"

namespace {

using bench::Backend;
using bench::HostApp;

// Each iteration is a host's call on its main thread; the main run loop runs until the listener.
void BM_InterstitialLoad(benchmark::State& state) {
  HostApp app(Backend::local);
  kivo::KivoErrorPtr startUpError;
  platform::MainQueue::async([&] {
    kivo::KivoAds::shared().initialized([&](kivo::KivoErrorPtr error) {
      startUpError = std::move(error);
      platform::MainRunLoop::shared().stop();
    });
  });
  platform::MainRunLoop::shared().run();
  if (startUpError) return state.SkipWithError(startUpError->message().c_str());

  auto loader = kivo::KivoInterstitialAdLoader::make({bench::kInterstitialUnitId, std::nullopt});
  kivo::KivoErrorPtr loadError;
  loader->listener().onAdLoadSuccess = [](const std::shared_ptr<kivo::KivoInterstitialAd>&,
                                          const std::optional<kivo::KivoAdInfo>&) {
    platform::MainRunLoop::shared().stop();
  };
  loader->listener().onAdLoadFail = [&](const kivo::KivoErrorPtr& error) {
    loadError = error;
    platform::MainRunLoop::shared().stop();
  };
  for (auto _ : state) {
    platform::MainQueue::async([&] { loader->loadAd(); });
    platform::MainRunLoop::shared().run();
    if (loadError) return state.SkipWithError(loadError->message().c_str());
  }
}
BENCHMARK(BM_InterstitialLoad)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_InterstitialLoad_Baseline(benchmark::State& state) {
  HostApp app(Backend::local);
  for (auto _ : state) {
    bool loaded = false;
    platform::MainQueue::async([&] {
      platform::adserving::InterstitialAd::load(
          bench::kInterstitialMediationAdUnitId, platform::adserving::Request::request(),
          [&](std::shared_ptr<platform::adserving::InterstitialAd> ad, platform::ErrorPtr) {
            loaded = ad != nullptr;
            platform::MainRunLoop::shared().stop();
          });
    });
    platform::MainRunLoop::shared().run();
    if (!loaded) return state.SkipWithError("the stand-in's load failed");
  }
}
BENCHMARK(BM_InterstitialLoad_Baseline)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
