// One refresh cycle of a visible banner, on the main thread: the refresh timer fires, the view's
// loader loads the ad-serving banner view and the ad is received and reported to the host; against
// the ad-serving stand-in's banner view loading the same ad alone. Mock time: the work of every
// queue runs on the benchmark's thread, so the SDK's side also pays for the event logger's work on
// the cycle's analytics events. Crash markers are off, as at a first launch.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

#include "Kivo/Core/KivoAds.h"
#include "Kivo/Formats/Banner/Internal/BannerLoaderFactory.h"
#include "Kivo/Formats/Banner/Internal/CommonAdBannerViewInternal.h"
#include "Kivo/Telemetry/Internal/AdEventLogger.h"
#include "Platform/AdServing/Banner/BannerView.h"
#include "Platform/AdServing/Banner/BannerViewDelegate.h"
#include "Platform/AdServing/Request/Request.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "Platform/UI/Views/Window.h"
#include "tests/Support/FakeKivoService.h"

namespace {

using namespace std::chrono_literals;
using platform::ui::Rect;

constexpr const char* kMediationUnit = "ca-app-pub-1/banner";
constexpr platform::Duration kRefreshInterval = 1ms;

// An upload that succeeds at once.
class SucceedingApi final : public kivo::KivoApiProtocol {
 public:
  void fetchAppInfo(AppInfoCompletion) override {}
  void fetchRemoteAppInfo(int, double, double, AppInfoCompletion) override {}
  void sendEvents(std::vector<kivo::AdLogEvent>, SendCompletion completion) override {
    completion(platform::Result<void>::success());
  }
};

// A fresh process with the SDK's core and event logger, and a window to put a banner in.
struct Screen {
  platform::TaskEnvironment env;
  platform::testing::TemporaryAppRoot root;
  std::shared_ptr<platform::ui::Window> window = std::make_shared<platform::ui::Window>(Rect{0, 0, 390, 844});
  bool ready = false;

  Screen() {
    platform::TaskEnvironment::resetProcessState();
    ready = root.writeInfoPlist({{"KivoAppKey", "benchmark-app-key"}}).ok();
    kivo::KivoAds::shared();
    kivo::AdEventLogger::setShared(
        std::make_shared<kivo::AdEventLogger>(std::make_shared<SucceedingApi>(), "benchmark-app-key"));
  }
  ~Screen() { platform::TaskEnvironment::resetProcessState(); }
};

void BM_BannerRefresh(benchmark::State& state) {
  Screen screen;
  if (!screen.ready) return state.SkipWithError("the app's info could not be written");
  auto service = std::make_shared<kivo::testing::FakeKivoService>();
  kivo::KivoAdUnitItem unit;
  unit.kivoAdUnitId = "banner-1";
  unit.mediationAdUnitId = kMediationUnit;
  unit.refreshInterval = kRefreshInterval.count();
  service->appInfo.send(kivo::KivoAppInfo{{unit}, platform::Decimal(0), std::nullopt});
  service->provider->ready.send(true);
  auto view = kivo::CommonAdBannerViewInternal::make({"banner-1", std::nullopt}, kivo::KivoAdBannerSize::banner,
                                                     service, true, kivo::bannerLoaderFactory());
  std::size_t received = 0;
  view->listener().onAdLoadSuccess = [&](const kivo::KivoAdUnit&, const std::optional<kivo::KivoAdInfo>&) {
    ++received;
  };
  view->setFrame(Rect{35, 700, 320, 50});
  screen.window->addSubview(view);
  screen.env.runUntilIdle();
  auto& coordinator = kivo::CommonAdBannerViewInternal::driver(*view).coordinator();
  for (auto _ : state) {
    // An impression would restart the timer; the cycle ends with the ad received.
    coordinator.startRefreshTimer();
    screen.env.advanceBy(kRefreshInterval);
  }
  if (received != static_cast<std::size_t>(state.iterations()) + 1) state.SkipWithError("a refresh did not load");
}
BENCHMARK(BM_BannerRefresh)->Unit(benchmark::kMicrosecond);

// Hears the ad arrive, as the SDK's loader does.
struct Arrivals final : platform::adserving::BannerViewDelegate {
  std::size_t received = 0;
  void bannerViewDidReceiveAd(platform::adserving::BannerView&) override { ++received; }
};

void BM_BannerRefresh_Baseline(benchmark::State& state) {
  Screen screen;
  auto arrivals = std::make_shared<Arrivals>();
  auto banner = std::make_shared<platform::adserving::BannerView>(platform::adserving::adSizeBanner);
  banner->setAdUnitId(kMediationUnit);
  banner->setDelegate(arrivals);
  banner->setFrame(Rect{35, 700, 320, 50});
  screen.window->addSubview(banner);
  for (auto _ : state) {
    banner->load(platform::adserving::Request::request());
    screen.env.advanceBy(kRefreshInterval);
  }
  if (arrivals->received != static_cast<std::size_t>(state.iterations())) state.SkipWithError("a load did not fill");
}
BENCHMARK(BM_BannerRefresh_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
