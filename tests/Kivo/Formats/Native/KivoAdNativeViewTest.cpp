#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Formats/Native/Internal/KivoAdNativeInternal.h"
#include "Kivo/Telemetry/Internal/CheckpointMetadata.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/AdServing/Native/MediaView.h"
#include "Platform/AdServing/Scripting/ScriptedLoad.h"
#include "Platform/AdServing/Scripting/ServedAd.h"
#include "Platform/Base/Bytes.h"
#include "tests/Kivo/Formats/Native/NativeViewFixture.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/MarkerPayload.h"
#include "tests/Support/RecordingPlugin.h"

namespace kivo::testing {
namespace {

using namespace std::chrono_literals;
using platform::adserving::ScriptedEvent;
using platform::adserving::ScriptedEventKind;
using platform::adserving::ScriptedLoad;
using platform::ui::Rect;
using Type = AdLogEventType;
namespace ui = platform::ui;

constexpr const char* kAdCallbackFlag = "kivo_crash_ad_callback.flag";
constexpr const char* kNativeAdFlag = "kivo_crash_native_ad.flag";

std::vector<std::string> nativeLines(LogCapture& log) {
  std::vector<std::string> lines;
  for (const auto& line : log.lines()) {
    if (line.find("네이티브") != std::string::npos || line.find("Native Ad") != std::string::npos)
      lines.push_back(line);
  }
  return lines;
}

ui::Point centreInWindow(const ui::View& view) {
  const Rect frame = view.convertRect(view.bounds(), nullptr);
  return {frame.midX(), frame.midY()};
}

TEST_F(NativeViewTest, AViewSeenWhenItsSetUpEndsLoadsAndShowsEveryAssetInTheHostsViews) {
  script({{.latency = 0.25s, .mediationChain = {{0.25, "AppLovin"}}, .servingNetwork = "AppLovin"}});
  KivoLogger::setCurrentLevel(KivoLogLevel::debug);
  LogCapture log;
  auto view = makeView();
  const auto assets = layOutCard(view);
  bind(*view, assets);
  window->addSubview(view);  // seen before the set-up has ended
  env.advanceBy(0.25s);

  EXPECT_EQ(heard, std::vector<std::string>{"loaded native-1 in 250 ms"});
  EXPECT_EQ(nativeLines(log), std::vector<std::string>{"DEBUG ✅ 네이티브 광고 로드 성공 - 단위ID: native-1"});
  EXPECT_EQ(eventTypes(), (std::vector<Type>{Type::adRequest, Type::adResponse}));
  EXPECT_EQ(trackedLoad(), std::nullopt) << "the load's tracking is closed";

  // The host's views were added to the native view, and so lie in the ad-serving SDK's view.
  const auto& gad = gadView(*view);
  EXPECT_EQ(assets.title->superview(), gad);
  EXPECT_EQ(assets.title->text(), "Kivo test ad");
  EXPECT_EQ(assets.advertiser->text(), "Kivo");
  EXPECT_EQ(assets.body->text(), "A test ad served by the ad-serving stand-in.");
  EXPECT_EQ(assets.callToAction->title(ui::ControlState::normal), "Install");
  ASSERT_TRUE(assets.icon->image());
  EXPECT_EQ(assets.icon->image()->pixelWidth(), 64);
  for (const ui::View* shown :
       std::initializer_list<const ui::View*>{assets.title.get(), assets.advertiser.get(), assets.body.get(),
                                              assets.icon.get(), assets.callToAction.get()}) {
    EXPECT_FALSE(shown->isHidden());
  }
  // The media view fills the host's container and shows the ad's media.
  ASSERT_TRUE(gad->mediaView());
  EXPECT_EQ(gad->mediaView()->superview(), assets.media);
  EXPECT_TRUE(gad->mediaView()->mediaContent());
  EXPECT_FALSE(gad->mediaView()->isUserInteractionEnabled());
  view->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(gad->mediaView()->frame().width(), 336);
  EXPECT_DOUBLE_EQ(gad->mediaView()->frame().height(), 150);
  // Taps on the button go to the native ad view, which counts them as clicks.
  EXPECT_FALSE(assets.callToAction->isUserInteractionEnabled());
  ASSERT_TRUE(gad->nativeAd());
  EXPECT_EQ(gad->nativeAd()->adUnitId(), kNativeMediationId);
  KivoLogger::setCurrentLevel(KivoLogLevel::off);
}

TEST_F(NativeViewTest, AbsentAssetsHideTheirViewsAndViewsOfOtherKindsKeepTheirState) {
  auto view = makeView();
  auto assets = layOutCard(view);
  bind(*view, assets);
  env.runUntilIdle();
  const auto& gad = gadView(*view);
  struct Case {
    const char* name;
    KivoAdNativeInternal::Fields ad;
    bool titleHidden, advertiserHidden, bodyHidden, iconHidden, callToActionHidden;
  };
  const auto icon = std::make_shared<const ui::Image>(2, 2, std::vector<std::uint32_t>(4, 0xFF00FF00));
  const Case cases[] = {
      {"every asset",
       {.unitId = "u", .title = "T", .advertiser = "A", .body = "B", .icon = icon, .callToAction = "Go"},
       false,
       false,
       false,
       false,
       false},
      {"nothing but a title", {.unitId = "u", .title = "T"}, false, true, true, true, true},
      {"no title",
       {.unitId = "u", .advertiser = "A", .body = "B", .icon = icon, .callToAction = "Go"},
       true,
       false,
       false,
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->renderAd(KivoAdNativeInternal::make(c.ad), nullptr);
    EXPECT_EQ(assets.title->text(), c.ad.title.value_or(""));
    EXPECT_EQ(assets.title->isHidden(), c.titleHidden);
    EXPECT_EQ(assets.advertiser->isHidden(), c.advertiserHidden);
    EXPECT_EQ(assets.body->isHidden(), c.bodyHidden);
    EXPECT_EQ(assets.icon->isHidden(), c.iconHidden);
    EXPECT_EQ(assets.icon->image(), c.ad.icon);
    EXPECT_EQ(assets.callToAction->isHidden(), c.callToActionHidden);
    EXPECT_EQ(assets.callToAction->title(ui::ControlState::normal), c.ad.callToAction);
    // Media is always shown, with nothing in it for an ad without media; an origin that is no
    // ad-serving native ad registers nothing.
    EXPECT_FALSE(gad->mediaView()->isHidden());
    EXPECT_FALSE(gad->mediaView()->mediaContent());
    EXPECT_FALSE(gad->nativeAd());
  }

  // Views of another kind than the asset asks for: only the headline's hidden state is set.
  const auto plainHeadline = std::make_shared<ui::View>();
  const auto plainBody = std::make_shared<ui::View>();
  plainBody->setHidden(true);
  view->addSubview(plainHeadline);
  view->addSubview(plainBody);
  gad->setHeadlineView(plainHeadline);
  gad->setBodyView(plainBody);
  view->renderAd(KivoAdNativeInternal::make({.unitId = "u", .body = "B"}), nullptr);
  EXPECT_TRUE(plainHeadline->isHidden());
  EXPECT_TRUE(plainBody->isHidden()) << "a body view that is no label keeps its state";
}

TEST_F(NativeViewTest, MediaContainersKeepOneMediaViewAndAViewBoundWithoutOneRendersNoMedia) {
  auto view = makeView();
  auto assets = layOutCard(view);
  bind(*view, assets);
  bind(*view, assets);
  int mediaViews = 0;
  for (const auto& subview : assets.media->subviews()) {
    mediaViews += std::dynamic_pointer_cast<platform::adserving::MediaView>(subview) ? 1 : 0;
  }
  EXPECT_EQ(mediaViews, 1);
  EXPECT_EQ(gadView(*view)->mediaView(), assets.media->subviews().back());

  view->bindViews(assets.title, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(gadView(*view)->mediaView());
  EXPECT_FALSE(gadView(*view)->bodyView());
  window->addSubview(view);
  env.runUntilIdle();
  EXPECT_EQ(heard, std::vector<std::string>{"loaded native-1 in 0 ms"});
  EXPECT_EQ(assets.title->text(), "Kivo test ad");
  EXPECT_EQ(assets.body->text(), "") << "no longer bound";
}

TEST_F(NativeViewTest, ImpressionsAndClicksReachTheListenerInsideTheirCheckpoints) {
  script({{.servingNetwork = "AppLovin"}});
  auto [view, assets] = loadedView();
  heard.clear();
  const auto note = [&](const std::string& what) {
    const auto step = markerPayload<CheckpointMetadata::AdCallback>(markerFile(kAdCallbackFlag));
    hear(what + (step ? " in " + step->phase + " " + step->adUnitId.value_or("-") + " " + step->adNetwork.value_or("-")
                      : " outside any checkpoint"));
  };
  view->listener().onAdImpression = [&](const std::optional<KivoAdInfo>&) { note("impression"); };
  view->listener().onAdClicked = [&](const std::optional<KivoAdInfo>&) { note("click"); };
  KivoLogger::setCurrentLevel(KivoLogLevel::debug);
  LogCapture log;

  ASSERT_TRUE(servedAd()->recordImpression());
  env.runUntilIdle();
  EXPECT_TRUE(window->tap(centreInWindow(*assets.title)));
  EXPECT_TRUE(window->tap(centreInWindow(*assets.callToAction)));
  env.runUntilIdle();

  EXPECT_EQ(heard, (std::vector<std::string>{"impression in onAdImpression native-1 AppLovin",
                                             "click in onAdClicked native-1 AppLovin",
                                             "click in onAdClicked native-1 AppLovin"}));
  EXPECT_FALSE(std::filesystem::exists(markerFile(kAdCallbackFlag)));
  EXPECT_EQ(nativeLines(log),
            (std::vector<std::string>{"DEBUG Native Ad Impression native-1", "DEBUG Native Ad clicked native-1",
                                      "DEBUG Native Ad clicked native-1"}));
  EXPECT_EQ(eventTypes(),
            (std::vector<Type>{Type::adRequest, Type::adResponse, Type::adImpression, Type::adClick, Type::adClick}));
  EXPECT_EQ(lastEventPayload()["adNetwork"], "AppLovin");
  KivoLogger::setCurrentLevel(KivoLogLevel::off);
}

TEST_F(NativeViewTest, PaidEventsReachThePluginOnTheMainThreadNetOfTheFeeRate) {
  script({{.handlerThread = platform::adserving::CallbackThread::background}});
  auto [view, assets] = loadedView();

  const auto plugin = std::make_shared<RecordingPlugin>(kHostAppKey);
  view->registerPlugin(plugin);
  ASSERT_TRUE(servedAd()->reportPaidEvent({*platform::Decimal::fromString("1.5"), "USD", 3}));
  env.runUntilIdle();

  const auto received = plugin->deliveries();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_TRUE(received[0].onMainThread);
  const auto plaintext = plugin->plaintext(received[0]);
  ASSERT_TRUE(plaintext);
  EXPECT_EQ(nlohmann::json::parse(*plaintext),
            (nlohmann::json{{"adInfo", {{"adFormat", "native"}, {"adUnitId", kNativeUnitId}, {"latency", 0}}},
                            {"revenueInfo", {{"value", "1.05"}, {"currencyCode", "USD"}, {"precisionType", 3}}}}));
}

TEST_F(NativeViewTest, WhileSeenTheAdRefreshesOnTheUnitsIntervalAndTheOldOneGoesQuiet) {
  script({{.servingNetwork = "First"}, {.servingNetwork = "Second"}});
  auto [view, assets] = loadedView();
  const auto first = servedAd();
  first->recordImpression();  // the refresh counts from here
  env.advanceBy(29s);
  EXPECT_EQ(adLoads(), 1);
  env.advanceBy(1s);
  EXPECT_EQ(adLoads(), 2);
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded native-1 in 0 ms", "impression", "loaded native-1 in 0 ms"}));
  ASSERT_TRUE(gadView(*view)->nativeAd());
  EXPECT_NE(servedAd(), first);
  // The replaced ad is unregistered and no longer reaches the view.
  EXPECT_FALSE(first->recordClick());
  env.runUntilIdle();
  EXPECT_EQ(heard.size(), 3u);

  // A refresh that comes while a load is in flight leaves it alone.
  script({{.latency = 60s}});
  view->loadAd();
  env.runUntilIdle();
  ASSERT_EQ(adLoads(), 3);
  view->setHidden(false);  // seen again: a refresh pending
  env.advanceBy(30s);
  EXPECT_EQ(adLoads(), 3);

  // Hidden, it neither refreshes nor retries.
  env.advanceBy(30s);
  servedAd()->recordImpression();
  env.runUntilIdle();
  view->setHidden(true);
  env.advanceBy(120s);
  EXPECT_EQ(adLoads(), 3);
}

TEST_F(NativeViewTest, ARefreshLetsGoOfTheShownAdAsItStartsAndAFailedOneIsRetriedWithBackOff) {
  script({{.servingNetwork = "Shown"},
          {.result = platform::adserving::LoadResult::noFill, .latency = 2s},
          ScriptedLoad::noFill(),
          {.servingNetwork = "Next"}});
  auto [view, assets] = loadedView();
  const auto shown = servedAd();
  ASSERT_TRUE(gadView(*view)->nativeAd());
  shown->recordImpression();
  env.advanceBy(30s);  // the refresh starts
  ASSERT_EQ(adLoads(), 2);

  // Its assets stay on screen, but the ad no longer reports anything.
  EXPECT_FALSE(gadView(*view)->nativeAd());
  EXPECT_EQ(assets.title->text(), "Kivo test ad");
  EXPECT_FALSE(shown->recordClick());
  window->tap(centreInWindow(*assets.title));
  env.runUntilIdle();
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded native-1 in 0 ms", "impression"}));

  env.advanceBy(2s);  // the refresh fails
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard.back().rfind("failed: No fill", 0), 0u);
  EXPECT_EQ(assets.title->text(), "Kivo test ad") << "shown until another ad replaces it";

  // Retries after 1 s, then 1.5 s; the second one brings the next ad.
  env.advanceBy(0.99s);
  EXPECT_EQ(adLoads(), 2);
  env.advanceBy(0.01s);
  EXPECT_EQ(adLoads(), 3);
  env.advanceBy(1.5s);
  EXPECT_EQ(adLoads(), 4);
  EXPECT_EQ(heard.back(), "loaded native-1 in 0 ms");
  EXPECT_NE(servedAd(), shown);
  EXPECT_TRUE(servedAd()->recordClick());
  env.runUntilIdle();
  EXPECT_EQ(heard.back(), "clicked") << "the new ad is the one registered";
}

// A host that keeps the ad's container hidden, or transparent, until the ad has loaded: only the
// view's own hidden flag and alpha count, so it loads, and retries a failed load.
TEST_F(NativeViewTest, InsideAHiddenOrTransparentContainerTheViewLoadsAndRetriesAFailedLoad) {
  struct Case {
    const char* container;
    std::function<void(ui::View&)> conceal;
  };
  const Case cases[] = {
      {"hidden", [](ui::View& container) { container.setHidden(true); }},
      {"at alpha 0", [](ui::View& container) { container.setAlpha(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.container);
    heard.clear();
    script({ScriptedLoad::noFill(), {}});
    const auto container = std::make_shared<ui::View>(Rect{0, 0, 390, 844});
    c.conceal(*container);
    window->addSubview(container);
    auto view = makeView();
    container->addSubview(view);
    env.runUntilIdle();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].rfind("failed: No fill", 0), 0u);
    env.advanceBy(1s);
    EXPECT_EQ(heard, (std::vector<std::string>{heard[0], "loaded native-1 in 0 ms"}));
    container->removeFromSuperview();
  }
}

// Most hosts add the view with no size and let constraints size it: placed so, inside the window or
// on its edge, it is seen as when its frame is given first; placed so outside the window, it is not.
TEST_F(NativeViewTest, AViewPlacedBeforeItHasASizeLoadsAndRetriesAsOneGivenItsFrameFirst) {
  struct Case {
    const char* placed;
    std::function<void(const std::shared_ptr<KivoAdNativeView>&, ui::View& container)> place;
    bool seen;
  };
  const auto pinned = [](const std::shared_ptr<KivoAdNativeView>& view, ui::View& container) {
    view->setFrame(Rect{});
    container.addSubview(view);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    ui::LayoutConstraint::activate({view->leadingAnchor().constraintEqualTo(container.leadingAnchor(), 15),
                                    view->trailingAnchor().constraintEqualTo(container.trailingAnchor(), -15),
                                    view->topAnchor().constraintEqualTo(container.topAnchor(), 80),
                                    view->heightAnchor().constraintEqualToConstant(330)});
  };
  const Case cases[] = {
      {"with its frame first", [](const auto& view, ui::View& container) { container.addSubview(view); }, true},
      {"with no size, then sized by constraints", pinned, true},
      {"with no size, below the window", pinned, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placed);
    heard.clear();
    script({ScriptedLoad::noFill(), {}});
    const auto container = std::make_shared<ui::View>(c.seen ? Rect{0, 0, 390, 844} : Rect{0, 900, 390, 844});
    window->addSubview(container);
    auto view = makeView();
    c.place(view, *container);
    window->layoutIfNeeded();
    EXPECT_EQ(view->frame().width(), 360);
    env.runUntilIdle();
    env.advanceBy(1s);
    if (c.seen) {
      ASSERT_EQ(heard.size(), 2u);
      EXPECT_EQ(heard[0].rfind("failed: No fill", 0), 0u);
      EXPECT_EQ(heard[1], "loaded native-1 in 0 ms");
    } else {
      EXPECT_TRUE(heard.empty()) << heard.front();
    }
    container->removeFromSuperview();
  }
}

TEST_F(NativeViewTest, BindingAndRenderingRunInsideTheNativeAdCheckpoint) {
  // Host views that note the native-ad marker while the SDK works on them.
  struct NotingContainer final : ui::View {
    std::function<void()> note;
    void addSubview(const std::shared_ptr<ui::View>& view) override {
      note();
      ui::View::addSubview(view);
    }
  };
  struct NotingLabel final : ui::Label {
    std::function<void()> note;
    void didSetHidden() override { note(); }
  };
  std::vector<std::optional<AdMetaData>> noted;
  const auto note = [&] { noted.push_back(markerPayload<CheckpointMetadata::NativeAd>(markerFile(kNativeAdFlag))); };
  HostAssetViews assets;
  auto container = std::make_shared<NotingContainer>();
  auto title = std::make_shared<NotingLabel>();
  container->note = note;
  title->note = note;
  assets.media = container;
  assets.title = title;

  script({{.servingNetwork = "Mintegral"}});
  auto view = makeView();
  layOutCard(view, assets);
  bind(*view, assets);
  window->addSubview(view);
  env.runUntilIdle();
  EXPECT_EQ(noted, (std::vector<std::optional<AdMetaData>>{AdMetaData{"bindViews", std::nullopt, std::nullopt},
                                                           AdMetaData{"renderAd", kNativeUnitId, "Mintegral"}}));
  EXPECT_FALSE(std::filesystem::exists(markerFile(kNativeAdFlag)));

  // With markers off nothing is written, and a flag left over is removed all the same.
  CrashMarkerStore::recordCheckpoint(CrashMarkerCheckpoint::nativeAd, std::nullopt);
  CrashMarkerStore::setMarkerCheckpointsEnabled(false);
  noted.clear();
  bind(*view, assets);
  EXPECT_EQ(noted, (std::vector<std::optional<AdMetaData>>{std::nullopt}));
  EXPECT_FALSE(std::filesystem::exists(markerFile(kNativeAdFlag)));
}

// With markers on the load's end goes through the tracker's background task; with them off straight
// to the main thread. Either way the released view goes quietly.
class NativeViewReleaseTest : public NativeViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NativeViewReleaseTest, AViewReleasedMidLoadLetsTheLoadEndAndThenGoesQuietly) {
  CrashMarkerStore::setMarkerCheckpointsEnabled(GetParam());
  script({{.latency = 2s}});
  auto view = makeView();
  window->addSubview(view);
  env.advanceBy(1s);
  ASSERT_EQ(adLoads(), 1);
  std::weak_ptr<KivoAdNativeView> weakView = view;
  view.reset();
  window.reset();
  EXPECT_FALSE(weakView.expired()) << "the running load holds it";

  env.advanceBy(1s);
  EXPECT_TRUE(weakView.expired());
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(eventTypes(), (std::vector<Type>{Type::adRequest, Type::adResponse}));
  EXPECT_EQ(trackedLoad(), std::nullopt);
  EXPECT_EQ(env.pendingTimerCount(), 0u);
  env.advanceBy(120s);
  EXPECT_EQ(adLoads(), 1);
}

INSTANTIATE_TEST_SUITE_P(Markers, NativeViewReleaseTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST_F(NativeViewTest, WithMarkersOffALoadIsShownAndWritesNoTracker) {
  CrashMarkerStore::setMarkerCheckpointsEnabled(false);
  script({{.latency = 0.25s}});
  auto view = makeView();
  const auto assets = layOutCard(view);
  bind(*view, assets);
  window->addSubview(view);
  env.advanceBy(0.25s);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(assets.title->text(), "Kivo test ad");
  EXPECT_FALSE(std::filesystem::exists(markerFile(CrashMarkerStore::kAdTrackerFileName)));
}

}  // namespace
}  // namespace kivo::testing
