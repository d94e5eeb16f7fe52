#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Core/Internal/KivoKeyManager.h"
#include "Kivo/Core/KivoAds.h"
#include "Kivo/Formats/Banner/CommonAdBannerView.h"
#include "Kivo/Formats/Banner/Internal/BannerLoaderFactory.h"
#include "Kivo/Formats/Banner/Internal/CommonAdBannerViewInternal.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/AdServing/Scripting/AdServingScript.h"
#include "Platform/AdServing/Scripting/ServedAd.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Json/Json.h"
#include "Platform/Runtime/Application.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "Platform/UI/Views/LayoutConstraint.h"
#include "Platform/UI/Views/ViewController.h"
#include "Platform/UI/Views/Window.h"
#include "tests/Support/EventRecorder.h"
#include "tests/Support/FakeKivoService.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/MarkerPayload.h"
#include "tests/Support/RecordingPlugin.h"

namespace kivo {
namespace {

using namespace std::chrono_literals;
using platform::adserving::AdServingScript;
using platform::adserving::ScriptedEvent;
using platform::adserving::ScriptedEventKind;
using platform::adserving::ScriptedLoad;
using platform::ui::LayoutConstraint;
using platform::ui::Rect;

constexpr const char* kAppKey = "host-app-key";
constexpr const char* kBannerUnit = "banner-1";
constexpr const char* kBannerMediationUnit = "ca-app-pub-1/banner";

// What reached the host's listener: the callback with what it carried, the ad-callback marker on
// disk at that moment and the thread.
struct Heard {
  std::string what;
  std::optional<AdMetaData> marker;
  bool onMainThread = false;
};

// A host screen in a 390 x 844 window, a core service that knows the banner unit (30-second
// refresh, fee rate 0.3) with the networks ready, crash markers on, and every analytics event and
// debug line recorded.
class CommonAdBannerViewTest : public ::testing::Test {
 protected:
  CommonAdBannerViewTest() {
    platform::TaskEnvironment::resetProcessState();
    EXPECT_TRUE(root.writeInfoPlist({{"KivoAppKey", kAppKey}}));
    KivoAds::shared();  // the core, before anything is captured
    events.emplace();
    CrashMarkerStore::setMarkerCheckpointsEnabled(true);
    KivoLogger::setCurrentLevel(KivoLogLevel::debug);
    window->setRootViewController(host);
    window->makeKeyAndVisible();
    publishUnits();
  }
  ~CommonAdBannerViewTest() override { platform::TaskEnvironment::resetProcessState(); }

  void publishUnits() {
    KivoAdUnitItem banner;
    banner.kivoAdUnitId = kBannerUnit;
    banner.mediationAdUnitId = kBannerMediationUnit;
    banner.feeRate = platform::Decimal::fromString("0.3");
    service->appInfo.send(KivoAppInfo{{banner}, *platform::Decimal::fromString("0.3"), std::nullopt});
    service->provider->ready.send(true);
  }

  std::shared_ptr<CommonAdBannerView> makeView(KivoAdBannerSize size = KivoAdBannerSize::banner, bool autoLoad = true) {
    auto view =
        CommonAdBannerViewInternal::make({kBannerUnit, std::nullopt}, size, service, autoLoad, bannerLoaderFactory());
    auto& listener = view->listener();
    listener.onAdLoadSuccess = [this](const KivoAdUnit& unit, const std::optional<KivoAdInfo>& adInfo) {
      hear("success " + unit.unitId + " " + describe(adInfo));
    };
    listener.onAdLoadFail = [this](const KivoErrorPtr& error) { hear("fail " + error->debugDescription()); };
    listener.onAdClicked = [this](const std::optional<KivoAdInfo>& adInfo) { hear("click " + describe(adInfo)); };
    listener.onAdImpression = [this](const std::optional<KivoAdInfo>& adInfo) {
      hear("impression " + describe(adInfo));
    };
    return view;
  }

  static std::string describe(const std::optional<KivoAdInfo>& adInfo) {
    if (!adInfo) return "-";
    return std::string(rawValue(adInfo->adFormat)) + " " + adInfo->adUnitId + " " +
           (adInfo->latency ? std::to_string(static_cast<int>(*adInfo->latency)) : "-");
  }

  void hear(std::string what) {
    heard.push_back({std::move(what), testing::markerPayload<CheckpointMetadata::AdCallback>(callbackFlag()),
                     platform::isMainThread()});
  }
  std::vector<std::string> heardWhat() const {
    std::vector<std::string> what;
    for (const Heard& h : heard) what.push_back(h.what);
    return what;
  }

  std::filesystem::path callbackFlag() const {
    return root.cachesDirectory() / CrashMarkerStore::kMarkerFolderName / "kivo_crash_ad_callback.flag";
  }

  // Added with no size and pinned by the host to the screen's bottom centre; a size only when given
  // one.
  void place(const std::shared_ptr<CommonAdBannerView>& view, std::optional<platform::ui::Size> size = std::nullopt) {
    host->view()->addSubview(view);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    LayoutConstraint::activate({view->centerXAnchor().constraintEqualTo(host->view()->centerXAnchor()),
                                view->bottomAnchor().constraintEqualTo(host->view()->bottomAnchor(), -34)});
    if (size) {
      LayoutConstraint::activate({view->widthAnchor().constraintEqualToConstant(size->width),
                                  view->heightAnchor().constraintEqualToConstant(size->height)});
    }
    window->layoutIfNeeded();
  }

  static void script(ScriptedLoad load) {
    AdServingScript::shared().setLoad(kBannerMediationUnit, platform::adserving::AdFormat::banner, std::move(load));
  }
  static void scriptLoads(std::vector<ScriptedLoad> loads) {
    AdServingScript::shared().setLoads(kBannerMediationUnit, platform::adserving::AdFormat::banner, std::move(loads));
  }
  // The loads that reached the ad-serving SDK.
  static std::size_t sdkLoads() {
    std::size_t count = 0;
    for (const auto& call : platform::adnetworks::NetworkCallLog::shared().callsTo("AdMob")) {
      count += call.call == "BannerView.load";
    }
    return count;
  }
  static std::shared_ptr<platform::adserving::ServedAd> servedAd() {
    return AdServingScript::shared().lastServedAd(kBannerMediationUnit);
  }
  static AdViewDriver<std::shared_ptr<AdBannerLoadable>>& driverOf(const CommonAdBannerView& view) {
    return CommonAdBannerViewInternal::driver(view);
  }

  platform::TaskEnvironment env;
  platform::testing::TemporaryAppRoot root;
  const std::shared_ptr<testing::FakeKivoService> service = std::make_shared<testing::FakeKivoService>();
  std::shared_ptr<platform::ui::Window> window = std::make_shared<platform::ui::Window>(Rect{0, 0, 390, 844});
  std::shared_ptr<platform::ui::ViewController> host = std::make_shared<platform::ui::ViewController>();
  std::optional<testing::EventRecorder> events;
  std::vector<Heard> heard;
};

TEST_F(CommonAdBannerViewTest, TheAdStaysCentredAtItsSizeInALargerHostViewAndSizesTheViewWithoutOne) {
  struct Case {
    KivoAdBannerSize size;
    std::optional<platform::ui::Size> hostSize;
    Rect view;  // in the window
    Rect ad;    // in the view
  };
  const Case cases[] = {
      {KivoAdBannerSize::banner, std::nullopt, {35, 760, 320, 50}, {0, 0, 320, 50}},
      {KivoAdBannerSize::MREC, std::nullopt, {45, 560, 300, 250}, {0, 0, 300, 250}},
      {KivoAdBannerSize::banner, platform::ui::Size{390, 90}, {0, 720, 390, 90}, {35, 20, 320, 50}},
      {KivoAdBannerSize::MREC, platform::ui::Size{390, 300}, {0, 510, 390, 300}, {45, 25, 300, 250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.size == KivoAdBannerSize::banner ? "banner" : "MREC") << " in "
                                      << (c.hostSize ? "a larger host view" : "no size"));
    auto view = makeView(c.size);
    env.runUntilIdle();
    ::testing::internal::CaptureStderr();
    place(view, c.hostSize);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "no broken constraint";
    ASSERT_EQ(view->subviews().size(), 1u);
    const auto ad = view->subviews()[0];
    EXPECT_EQ(view->convertRect(view->bounds(), nullptr), c.view);
    EXPECT_EQ(ad->frame(), c.ad);
    view->removeFromSuperview();
  }
}

TEST_F(CommonAdBannerViewTest, WithAutoLoadAViewNeverShownLoadsOnceSetUpAndReportsEachResult) {
  struct Case {
    KivoAdBannerSize size;
    const char* format;
  };
  for (const Case& c : {Case{KivoAdBannerSize::banner, "banner"}, Case{KivoAdBannerSize::MREC, "mrec"}}) {
    SCOPED_TRACE(c.format);
    heard.clear();
    script({.mediationChain = {{0.25, "Pangle"}, {0.5, "AdMob"}}});
    testing::LogCapture log;
    const auto before = events->events().size();
    auto view = makeView(c.size);
    env.runUntilIdle();

    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].what, std::string("success banner-1 ") + c.format + " banner-1 750");
    EXPECT_TRUE(heard[0].onMainThread);
    ASSERT_TRUE(heard[0].marker);
    EXPECT_EQ(heard[0].marker->phase, "onAdLoadSuccess");
    EXPECT_EQ(heard[0].marker->adUnitId, "banner-1");
    EXPECT_EQ(heard[0].marker->adNetwork, "AdMob");
    EXPECT_FALSE(std::filesystem::exists(callbackFlag())) << "removed after the host's callback";
    EXPECT_EQ(log.messages(KivoLogLevel::debug), std::vector<std::string>{"✅ 배너 광고 로드 성공 - 단위ID: banner-1"});

    const auto logged = events->events();
    ASSERT_EQ(logged.size(), before + 2);
    EXPECT_EQ(logged[before].eventType, AdLogEventType::adRequest);
    EXPECT_EQ(logged[before].payload, (platform::Json{{"adFormat", c.format}, {"adUnitId", "banner-1"}}));
    EXPECT_EQ(logged[before + 1].eventType, AdLogEventType::adResponse);
    EXPECT_EQ(
        logged[before + 1].payload,
        (platform::Json{{"adFormat", c.format}, {"adUnitId", "banner-1"}, {"adNetwork", "AdMob"}, {"latency", 750.0}}))
        << "the order of the event's payload";
  }
}

TEST_F(CommonAdBannerViewTest, AFailedLoadIsReportedAndRetriedWithBackOffWhileSeen) {
  script(ScriptedLoad::failing(platform::adserving::ErrorCode::networkError));
  testing::LogCapture log;
  auto view = makeView();
  place(view);
  env.runUntilIdle();

  const std::string failure = "fail networkError, " + platform::adserving::errorDescription(2);
  ASSERT_EQ(heardWhat(), std::vector<std::string>{failure});
  ASSERT_TRUE(heard[0].marker);
  EXPECT_EQ(heard[0].marker->phase, "onAdLoadFail");
  EXPECT_FALSE(heard[0].marker->adUnitId) << "the failure's marker names no ad";
  EXPECT_EQ(log.messages(KivoLogLevel::debug),
            std::vector<std::string>{"❌ 배너 광고 로드 실패 - 단위ID: banner-1, 에러: " + failure.substr(5)});
  const auto logged = events->events();
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[1].eventType, AdLogEventType::adResponseError);
  EXPECT_EQ(logged[1].payload, (platform::Json{{"adFormat", "banner"},
                                               {"adUnitId", "banner-1"},
                                               {"code", 2},
                                               {"message", platform::adserving::errorDescription(2)}}));

  // The next attempts wait 1 and 1.5 seconds.
  env.advanceBy(999ms);
  EXPECT_EQ(sdkLoads(), 1u);
  env.advanceBy(1ms);
  EXPECT_EQ(sdkLoads(), 2u);
  env.advanceBy(1499ms);
  EXPECT_EQ(sdkLoads(), 2u);
  env.advanceBy(1ms);
  EXPECT_EQ(sdkLoads(), 3u);
  EXPECT_EQ(heard.size(), 3u);
}

// A host that keeps the banner's container hidden, or transparent, until the ad has loaded: only the
// view's own hidden flag and alpha count, so the failed first load is retried.
TEST_F(CommonAdBannerViewTest, InsideAHiddenOrTransparentContainerAFailedLoadIsRetried) {
  struct Case {
    const char* container;
    std::function<void(platform::ui::View&)> conceal;
  };
  const Case cases[] = {
      {"hidden", [](platform::ui::View& container) { container.setHidden(true); }},
      {"at alpha 0", [](platform::ui::View& container) { container.setAlpha(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.container);
    heard.clear();
    scriptLoads({ScriptedLoad::failing(platform::adserving::ErrorCode::networkError), {}});
    const auto container = std::make_shared<platform::ui::View>(Rect{0, 0, 390, 844});
    c.conceal(*container);
    host->view()->addSubview(container);
    auto view = makeView();
    view->setFrame(Rect{35, 760, 320, 50});
    container->addSubview(view);
    env.runUntilIdle();
    ASSERT_EQ(heardWhat(), std::vector<std::string>{"fail networkError, " + platform::adserving::errorDescription(2)});
    env.advanceBy(1s);
    EXPECT_EQ(heard.back().what, "success banner-1 banner banner-1 0");
    container->removeFromSuperview();
  }
}

// Most hosts add the banner with no size and let constraints place and size it: placed so, it is
// seen as when its frame is given first, and a failed first load is retried; placed so outside the
// window, it is not seen and waits.
TEST_F(CommonAdBannerViewTest, ABannerPlacedBeforeItHasASizeRetriesAsOneGivenItsFrameFirst) {
  struct Case {
    const char* placed;
    double containerTop;
    bool frameFirst;
    bool seen;
  };
  for (const Case& c :
       {Case{"with its frame first", 0, true, true}, Case{"with no size, then sized by constraints", 0, false, true},
        Case{"with no size, below the window", 900, false, false}}) {
    SCOPED_TRACE(c.placed);
    heard.clear();
    scriptLoads({ScriptedLoad::failing(platform::adserving::ErrorCode::networkError), {}});
    const auto container = std::make_shared<platform::ui::View>(Rect{0, c.containerTop, 390, 844});
    host->view()->addSubview(container);
    auto view = makeView();
    view->setFrame(c.frameFirst ? Rect{35, 760, 320, 50} : Rect{});
    container->addSubview(view);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    LayoutConstraint::activate({view->centerXAnchor().constraintEqualTo(container->centerXAnchor()),
                                view->bottomAnchor().constraintEqualTo(container->bottomAnchor(), -34)});
    window->layoutIfNeeded();
    EXPECT_EQ(view->frame(), (Rect{35, 760, 320, 50}));
    env.runUntilIdle();
    ASSERT_EQ(heardWhat(), std::vector<std::string>{"fail networkError, " + platform::adserving::errorDescription(2)});
    env.advanceBy(1s);
    EXPECT_EQ(heard.size(), c.seen ? 2u : 1u);
    EXPECT_EQ(heard.back().what, c.seen ? "success banner-1 banner banner-1 0" : heard.front().what);
    container->removeFromSuperview();
  }
}

TEST_F(CommonAdBannerViewTest, ClicksAndImpressionsReachTheHostInsideTheirMarkersBeforeTheirEvents) {
  script({.mediationChain = {{0.1, "Meta"}}, .servingNetwork = "Meta"});
  auto view = makeView();
  place(view);
  env.runUntilIdle();
  heard.clear();
  testing::LogCapture log;
  const auto before = events->events().size();

  ASSERT_TRUE(servedAd()->recordImpression());
  env.runUntilIdle();
  EXPECT_TRUE(window->tap(view->convertRect(view->bounds(), nullptr).origin + platform::ui::Point{10, 10}));
  env.runUntilIdle();

  EXPECT_EQ(heardWhat(), (std::vector<std::string>{"impression banner banner-1 100", "click banner banner-1 100"}));
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].marker, (AdMetaData{"onAdImpression", std::nullopt, std::nullopt}));
  EXPECT_EQ(heard[1].marker, (AdMetaData{"onAdClicked", "banner-1", "Meta"}));
  EXPECT_FALSE(std::filesystem::exists(callbackFlag()));
  EXPECT_EQ(log.messages(KivoLogLevel::debug),
            (std::vector<std::string>{"Banner Ad Impression banner-1", "Banner Ad clicked banner-1"}));
  const auto logged = events->events();
  ASSERT_EQ(logged.size(), before + 2);
  EXPECT_EQ(logged[before].eventType, AdLogEventType::adImpression);
  EXPECT_EQ(logged[before + 1].eventType, AdLogEventType::adClick);
  EXPECT_EQ(logged[before + 1].payload.value("adNetwork", ""), "Meta");
}

TEST_F(CommonAdBannerViewTest, RefreshesOnTheUnitsIntervalOnlyWhileSeenAndTheAppActive) {
  script({.events = {{.kind = ScriptedEventKind::impression}}});
  auto view = makeView();
  place(view);
  env.runUntilIdle();
  ASSERT_EQ(sdkLoads(), 1u);

  // Each impression gives the ad its full interval.
  env.advanceBy(29s);
  EXPECT_EQ(sdkLoads(), 1u);
  env.advanceBy(1s);
  EXPECT_EQ(sdkLoads(), 2u);

  struct Step {
    const char* change;
    std::function<void()> apply;
    std::size_t loads;  // within the full interval after the change
  };
  const Step steps[] = {
      {"hidden", [&] { view->setHidden(true); }, 0},
      // Only the view's own hidden flag and alpha count.
      {"shown again in the host's hidden, faded-out container: a fresh interval",
       [&] {
         host->view()->setHidden(true);
         host->view()->setAlpha(0);
         view->setHidden(false);
       },
       1},
      {"the app in the background",
       [&] { platform::Application::shared().setState(platform::ApplicationState::background); }, 0},
      {"active again", [&] { platform::Application::shared().setState(platform::ApplicationState::active); }, 1},
      {"removed from the window", [&] { view->removeFromSuperview(); }, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    const auto before = sdkLoads();
    step.apply();
    env.advanceBy(29s);
    EXPECT_EQ(sdkLoads(), before) << "not before the full interval";
    env.advanceBy(2s);
    EXPECT_EQ(sdkLoads(), before + step.loads);
  }
}

TEST_F(CommonAdBannerViewTest, TheFirstLoadServesALoadAskedForDuringSetUpAndAShowDuringIt) {
  script({.latency = 2s});
  auto view = makeView();
  view->loadAd();
  place(view);
  env.runUntilIdle();
  EXPECT_EQ(sdkLoads(), 1u);
  view->setHidden(true);
  view->setHidden(false);
  view->loadAd();
  env.advanceBy(2s);
  EXPECT_EQ(sdkLoads(), 1u);
  EXPECT_EQ(heardWhat(), std::vector<std::string>{"success banner-1 banner banner-1 0"});
  EXPECT_EQ(events->summary(), (std::vector<std::string>{"adRequest banner", "adResponse banner"}));
}

TEST_F(CommonAdBannerViewTest, WithoutAutoLoadNothingLoadsUntilTheHostAsksOnceThenItRefreshes) {
  script({.events = {{.kind = ScriptedEventKind::impression}}});
  auto view = makeView(KivoAdBannerSize::banner, false);
  place(view);
  env.advanceBy(120s);
  EXPECT_EQ(sdkLoads(), 0u);

  auto late = makeView(KivoAdBannerSize::MREC, false);
  late->loadAd();  // during its set-up
  env.runUntilIdle();
  EXPECT_EQ(sdkLoads(), 1u);
  late.reset();

  view->loadAd();
  env.runUntilIdle();
  EXPECT_EQ(sdkLoads(), 2u);
  env.advanceBy(30s);
  EXPECT_EQ(sdkLoads(), 3u);
}

TEST_F(CommonAdBannerViewTest, APageOpensOverARootControllerSetAfterSetUpWhichTheViewHoldsWeakly) {
  auto view = makeView();
  place(view);
  env.runUntilIdle();
  auto controller = std::make_shared<platform::ui::ViewController>();
  host->present(controller, false);
  env.runUntilIdle();
  view->setRootViewController(controller);
  ASSERT_TRUE(servedAd()->recordClick());
  env.runUntilIdle();
  EXPECT_TRUE(controller->presentedViewController()) << "the ad's page";

  // A screen that holds its banner and is the banner's root controller goes away whole.
  auto screen = std::make_shared<platform::ui::ViewController>();
  auto own = makeView();
  screen->view()->addSubview(own);
  own->setRootViewController(screen);
  env.runUntilIdle();
  std::weak_ptr<platform::ui::ViewController> weakScreen = screen;
  std::weak_ptr<CommonAdBannerView> weakView = own;
  own.reset();
  screen.reset();
  EXPECT_TRUE(weakScreen.expired());
  EXPECT_TRUE(weakView.expired());
}

TEST_F(CommonAdBannerViewTest, PaidEventsFromTheSdksThreadReachThePluginOnTheMainThreadNetOfTheFeeRate) {
  script({.handlerThread = platform::adserving::CallbackThread::background});
  auto plugin = std::make_shared<testing::RecordingPlugin>(kAppKey);
  auto view = makeView(KivoAdBannerSize::MREC);
  view->registerPlugin(plugin);
  env.runUntilIdle();
  ASSERT_TRUE(servedAd()->reportPaidEvent({*platform::Decimal::fromString("1.5"), "USD", 3}));
  env.runUntilIdle();

  const auto received = plugin->deliveries();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_TRUE(received[0].onMainThread);
  const auto plain = plugin->plaintext(received[0]);
  ASSERT_TRUE(plain);
  EXPECT_EQ(nlohmann::json::parse(*plain),
            (nlohmann::json{{"adInfo", {{"adFormat", "mrec"}, {"adUnitId", "banner-1"}, {"latency", 0}}},
                            {"revenueInfo", {{"value", "1.05"}, {"currencyCode", "USD"}, {"precisionType", 3}}}}));
}

TEST_F(CommonAdBannerViewTest, AViewReleasedWithALoadInFlightAndARetryPendingLeavesNothingBehind) {
  scriptLoads({ScriptedLoad::noFill(), {.latency = 5s}});
  auto view = makeView();
  place(view);
  env.runUntilIdle();
  view->setHidden(false);  // a refresh pending too
  EXPECT_TRUE(driverOf(*view).adStateManager().retryManager().isRetryPending());
  env.advanceBy(1s);  // the retry's load is in flight
  ASSERT_EQ(sdkLoads(), 2u);
  driverOf(*view).adStateManager().loadFailed(KivoError::unspecified());  // and a retry pending again

  std::weak_ptr<CommonAdBannerView> weakView = view;
  window.reset();
  host.reset();
  view.reset();
  EXPECT_TRUE(weakView.expired());
  const auto heardBefore = heard.size();
  env.advanceBy(120s);
  EXPECT_EQ(sdkLoads(), 2u);
  EXPECT_EQ(heard.size(), heardBefore);
}

}  // namespace
}  // namespace kivo
