// Full-screen ads on a host app's real main run loop, after start-up against the local backend; each
// against the ad-serving stand-in doing the same alone, its answers on the main thread. On both sides
// the stand-in answers a load as an ad SDK does, later and from its own background thread:
//   InterstitialLoad   a fire-and-forget load through KivoInterstitialAdLoader until its success
//                      callback                        vs the stand-in's own load of the same unit
//   InterstitialCycle  that load, then the ad's show over the host's root controller, the user
//                      closing its screen once it is up, until onDismiss
//                                                      vs the stand-in's own load, presentation and
//                                                         dismissal of the same unit
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

#include "Kivo/Core/KivoAds.h"
#include "Kivo/Formats/FullScreen/KivoInterstitialAdLoader.h"
#include "Platform/AdServing/FullScreen/FullScreenContentDelegate.h"
#include "Platform/AdServing/FullScreen/InterstitialAd.h"
#include "Platform/AdServing/Request/Request.h"
#include "Platform/AdServing/Scripting/AdServingScript.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "benchmarks/HostApp.h"
#include "benchmarks/HostScreen.h"

namespace {

using bench::Backend;
using bench::HostApp;
using bench::HostScreen;
using bench::runMainLoop;
using platform::adserving::InterstitialAd;

void stopMainLoop() { platform::MainRunLoop::shared().stop(); }

// The stand-in's load of the unit completes through its asynchronous path (its background pool, then
// the main queue) rather than in the next turn of the thread that asked.
void answerLoadsAsynchronously() {
  platform::adserving::AdServingScript::shared().setLoad(bench::kInterstitialMediationAdUnitId,
                                                         platform::adserving::AdFormat::interstitial,
                                                         {.latency = std::chrono::microseconds(1)});
}

// Once the ad's screen is up (its presentation completes on a later main-queue turn), the user
// closes it; `failed` when there was none to close.
void closeOnceUp(const HostScreen& screen, bool& failed) {
  platform::MainQueue::async([&screen, &failed] {
    if (screen.closeAdScreen()) return;
    failed = true;
    stopMainLoop();
  });
}

// The SDK started in a host app with its screen, and the host's interstitial loader.
class SdkHost {
 public:
  // False, with the benchmark skipped, when start-up failed.
  bool start(benchmark::State& state) {
    answerLoadsAsynchronously();
    if (auto error = bench::startSdk()) {
      state.SkipWithError(error->message().c_str());
      return false;
    }
    loader_ = kivo::KivoInterstitialAdLoader::make({bench::kInterstitialUnitId, std::nullopt});
    loader_->listener().onAdLoadSuccess = [this](const std::shared_ptr<kivo::KivoInterstitialAd>& ad,
                                                 const std::optional<kivo::KivoAdInfo>&) {
      ad_ = ad;
      stopMainLoop();
    };
    loader_->listener().onAdLoadFail = [this](const kivo::KivoErrorPtr& error) {
      error_ = error;
      stopMainLoop();
    };
    return true;
  }

  // The host's loadAd() on its main thread, the main run loop run until the listener; the ad, or
  // null with the benchmark skipped.
  std::shared_ptr<kivo::KivoInterstitialAd> load(benchmark::State& state) {
    ad_ = nullptr;
    runMainLoop([this] { loader_->loadAd(); });
    if (error_) state.SkipWithError(error_->message().c_str());
    return ad_;
  }

  const HostScreen& screen() const { return screen_; }

 private:
  HostApp app_{Backend::local};
  HostScreen screen_;
  std::shared_ptr<kivo::KivoInterstitialAdLoader> loader_;
  std::shared_ptr<kivo::KivoInterstitialAd> ad_;
  kivo::KivoErrorPtr error_;
};

void BM_InterstitialLoad(benchmark::State& state) {
  SdkHost host;
  if (!host.start(state)) return;
  for (auto _ : state) {
    if (!host.load(state)) return;
  }
}
BENCHMARK(BM_InterstitialLoad)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The stand-in's class-level load on the main thread, the main run loop run until its completion;
// the ad, or null with the benchmark skipped.
std::shared_ptr<InterstitialAd> loadStandIn(benchmark::State& state) {
  std::shared_ptr<InterstitialAd> loaded;
  runMainLoop([&loaded] {
    InterstitialAd::load(bench::kInterstitialMediationAdUnitId, platform::adserving::Request::request(),
                         [&loaded](std::shared_ptr<InterstitialAd> ad, platform::ErrorPtr) {
                           loaded = std::move(ad);
                           stopMainLoop();
                         });
  });
  if (!loaded) state.SkipWithError("the stand-in's load failed");
  return loaded;
}

void BM_InterstitialLoad_Baseline(benchmark::State& state) {
  HostApp app(Backend::local);
  answerLoadsAsynchronously();
  for (auto _ : state) {
    if (!loadStandIn(state)) return;
  }
}
BENCHMARK(BM_InterstitialLoad_Baseline)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_InterstitialCycle(benchmark::State& state) {
  SdkHost host;
  if (!host.start(state)) return;
  bool failed = false;
  for (auto _ : state) {
    auto ad = host.load(state);
    if (!ad) return;
    auto& display = *ad->interstitialListener();
    display.onShown() = [&](const std::optional<kivo::KivoAdInfo>&) { closeOnceUp(host.screen(), failed); };
    display.onFailedToShow() = [&](const std::optional<kivo::KivoAdInfo>&, const kivo::KivoErrorPtr&) {
      failed = true;
      stopMainLoop();
    };
    display.onDismiss() = [](const std::optional<kivo::KivoAdInfo>&) { stopMainLoop(); };
    runMainLoop([&] { ad->show(host.screen().rootController()); });
    if (failed) return state.SkipWithError("the interstitial did not go on screen and close");
  }
}
BENCHMARK(BM_InterstitialCycle)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What an app using the stand-in alone hears of its ad's screen.
class ScreenWatcher final : public platform::adserving::FullScreenContentDelegate {
 public:
  ScreenWatcher(const HostScreen& screen, bool& failed) : screen_(screen), failed_(failed) {}

  void adWillPresentFullScreenContent(platform::adserving::FullScreenAd&) override { closeOnceUp(screen_, failed_); }
  void adDidFailToPresentFullScreenContent(platform::adserving::FullScreenAd&, const platform::ErrorPtr&) override {
    failed_ = true;
    stopMainLoop();
  }
  void adDidDismissFullScreenContent(platform::adserving::FullScreenAd&) override { stopMainLoop(); }

 private:
  const HostScreen& screen_;
  bool& failed_;
};

void BM_InterstitialCycle_Baseline(benchmark::State& state) {
  HostApp app(Backend::local);
  answerLoadsAsynchronously();
  HostScreen screen;
  bool failed = false;
  auto watcher = std::make_shared<ScreenWatcher>(screen, failed);
  for (auto _ : state) {
    auto ad = loadStandIn(state);
    if (!ad) return;
    ad->setFullScreenContentDelegate(watcher);
    runMainLoop([&] { ad->present(screen.rootController()); });
    if (failed) return state.SkipWithError("the stand-in's interstitial did not go on screen and close");
  }
}
BENCHMARK(BM_InterstitialCycle_Baseline)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
