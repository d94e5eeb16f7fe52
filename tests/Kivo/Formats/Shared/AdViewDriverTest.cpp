#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Formats/Shared/Internal/AdViewDriver.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Runtime/Application.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "Platform/UI/Views/Window.h"
#include "tests/Support/FakeKivoService.h"

namespace kivo {
namespace {

using namespace std::chrono_literals;
using platform::ui::Rect;

// A loader of some family: it counts the loads the view starts; the test plays its callbacks.
struct FakeLoader {
  explicit FakeLoader(KivoAdUnitItem unit) : item(std::move(unit)) {}
  KivoAdUnitItem item;
  KivoAdListener<void> listener;
  int loads = 0;
};
using Loader = std::shared_ptr<FakeLoader>;
using Driver = AdViewDriver<Loader>;

// The least an ad view does with its driver.
class FakeAdView final : public platform::ui::View {
 public:
  static std::shared_ptr<FakeAdView> make(std::shared_ptr<KivoServiceProtocol> service, bool autoLoad) {
    auto view = std::make_shared<FakeAdView>();
    view->setFrame(Rect{35, 700, 320, 50});
    view->driver = std::make_shared<Driver>(AdViewFamily{AdType::native}, KivoAdUnit{"unit-1", std::nullopt}, autoLoad,
                                            std::move(service),
                                            [](KivoAdUnitItem item, Driver::Synchronizer::LoaderCompletion done) {
                                              done(std::make_shared<FakeLoader>(std::move(item)));
                                            });
    Driver& driver = *view->driver;
    view->driver->start(view, {.configureLoader =
                                   [&driver](const Loader& loader) {
                                     driver.adoptLoader(loader, platform::Duration(loader->item.refreshInterval));
                                     driver.wireLoaderListener(loader->listener, true);
                                     return false;
                                   },
                               .startLoad = [](const Loader& loader, Driver::LoadTrigger) { ++loader->loads; }});
    return view;
  }

  void didMoveToWindow() override { driver->evaluateVisibility(); }
  void didSetHidden() override { driver->evaluateVisibility(); }

  std::shared_ptr<Driver> driver;
};

class AdViewDriverTest : public ::testing::Test {
 protected:
  AdViewDriverTest() {
    view->driver->listener().onAdLoadFail = [this](const KivoErrorPtr& error) { failures.push_back(error->message()); };
  }
  ~AdViewDriverTest() override { platform::TaskEnvironment::resetProcessState(); }

  void publishUnit() {
    KivoAdUnitItem item;
    item.kivoAdUnitId = "unit-1";
    item.mediationAdUnitId = "ca-app-pub-1/1";
    service->appInfo.send(KivoAppInfo{{item}, platform::Decimal(0), std::nullopt});
    service->provider->ready.send(true);
  }
  // Shown in the window with its unit set up.
  void setUpShown() {
    publishUnit();
    window->addSubview(view);
    env.runUntilIdle();
  }
  FakeLoader& loader() { return *view->driver->loader(); }
  KivoAdLoadingState state() { return view->driver->adStateManager().loadingState(); }
  KivoAdInfo adInfo() { return KivoAdInfoInternal::make(KivoAdFormat::native, "unit-1", 12.0, std::nullopt); }

  platform::TaskEnvironment env;
  platform::testing::TemporaryAppRoot root;
  std::shared_ptr<platform::ui::Window> window = std::make_shared<platform::ui::Window>(Rect{0, 0, 390, 844});
  const std::shared_ptr<testing::FakeKivoService> service = std::make_shared<testing::FakeKivoService>();
  std::shared_ptr<FakeAdView> view = FakeAdView::make(service, true);
  std::vector<std::string> failures;
};

TEST_F(AdViewDriverTest, ASetUpThatTimedOutUnseenStartsAgainWhenTheViewIsShownTheAppActiveOrTheHostLoads) {
  struct Case {
    const char* trigger;
    std::function<void()> apply;
  };
  const Case cases[] = {
      {"shown", [&] { window->addSubview(view); }},
      {"app active", [&] { platform::Application::shared().setState(platform::ApplicationState::active); }},
      {"loadAd()", [&] { view->driver->loadAd(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    platform::TaskEnvironment::resetProcessState();
    failures.clear();
    view = FakeAdView::make(service, true);
    view->driver->listener().onAdLoadFail = [this](const KivoErrorPtr& error) { failures.push_back(error->message()); };
    service->appInfo.send(std::nullopt);
    service->provider->ready.send(false);
    if (std::string(c.trigger) == "app active") {
      window->addSubview(view);
      platform::Application::shared().setState(platform::ApplicationState::background);
    }
    env.advanceBy(3s);
    EXPECT_EQ(failures, std::vector<std::string>{"Timeout occurred"});
    EXPECT_EQ(state(), KivoAdLoadingState::idle);
    env.advanceBy(60s);
    EXPECT_EQ(state(), KivoAdLoadingState::idle) << "no retry for a view nobody saw";

    publishUnit();
    c.apply();
    env.runUntilIdle();
    ASSERT_TRUE(view->driver->loader());
    EXPECT_EQ(loader().loads, 1) << "seen, or asked for, when the new set-up ends";
    EXPECT_EQ(failures.size(), 1u);
    view->removeFromSuperview();
  }
}

TEST_F(AdViewDriverTest, WithoutAutoLoadNothingLoadsOrRefreshesUntilTheHostsFirstLoad) {
  view = FakeAdView::make(service, false);
  setUpShown();
  view->setHidden(false);  // evaluates with the unit's interval known: a refresh is pending
  env.advanceBy(30s);
  EXPECT_EQ(loader().loads, 0);

  view->driver->loadAd();
  EXPECT_EQ(loader().loads, 1);
  loader().listener.onAdLoadSuccess(adInfo());
  loader().listener.onAdImpression(adInfo());
  env.advanceBy(30s);
  EXPECT_EQ(loader().loads, 2) << "refreshed after the impression's full interval";
}

TEST_F(AdViewDriverTest, ARefreshThatMeetsALoadInFlightLeavesItAlone) {
  setUpShown();
  view->driver->loadAd();
  loader().listener.onAdLoadSuccess(adInfo());
  loader().listener.onAdImpression(adInfo());
  view->driver->loadAd();
  ASSERT_EQ(loader().loads, 2);
  ASSERT_EQ(state(), KivoAdLoadingState::requested);
  view->setHidden(false);  // a refresh pending again
  env.advanceBy(30s);
  EXPECT_EQ(loader().loads, 2);

  loader().listener.onAdLoadSuccess(adInfo());
  loader().listener.onAdImpression(adInfo());
  env.advanceBy(30s);
  EXPECT_EQ(loader().loads, 3);
  EXPECT_EQ(state(), KivoAdLoadingState::requested) << "a refresh is a load in flight too";
}

TEST_F(AdViewDriverTest, AViewReleasedWithARetryAndARefreshPendingLeavesNothingBehind) {
  setUpShown();
  view->driver->loadAd();
  loader().listener.onAdLoadFail(KivoError::make(KivoError::Code::noFill, "No fill"));
  view->setHidden(false);
  ASSERT_EQ(env.pendingTimerCount(), 2u);
  std::weak_ptr<FakeAdView> weakView = view;
  std::weak_ptr<FakeLoader> weakLoader = view->driver->loader();
  // A late callback of the released loader's SDK.
  const auto onAdLoadSuccess = loader().listener.onAdLoadSuccess;
  // The host closes the screen: the window goes with the view in it, no hook runs.
  window.reset();
  view.reset();
  EXPECT_TRUE(weakView.expired());
  EXPECT_TRUE(weakLoader.expired());
  EXPECT_EQ(env.pendingTimerCount(), 0u);
  onAdLoadSuccess(adInfo());
  env.advanceBy(120s);
  EXPECT_EQ(failures, std::vector<std::string>{"No fill"});
}

}  // namespace
}  // namespace kivo
