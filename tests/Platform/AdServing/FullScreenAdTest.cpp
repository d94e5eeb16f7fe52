/*
 * Follows interstitial, rewarded and app open ads from loading through presentation to dismissal
 * or failure. Loads start on a background task and deliver their result through a shared holder.
 * The test then presents the ad and plays the user or the network through the served ad that the
 * script hands out. Delegate events, handler calls and the AdMob call log are compared as ordered
 * strings, apart from one log check that ignores order. Time passes only when a test moves the
 * manual clock, so events must be let through before they are compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/AdServing/AdServingError.h"
#include "Platform/AdServing/FullScreen/AppOpenAd.h"
#include "Platform/AdServing/FullScreen/InterstitialAd.h"
#include "Platform/AdServing/FullScreen/RewardedAd.h"
#include "Platform/AdServing/Request/Request.h"
#include "Platform/AdServing/Screen/AdScreenController.h"
#include "Platform/AdServing/Scripting/AdServingScript.h"
#include "Platform/AdServing/Scripting/ServedAd.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "tests/Platform/AdServing/AdServingTest.h"

namespace platform::adserving {
namespace {

using namespace std::chrono_literals;

using ::testing::ElementsAre;

// Writes the delegate's callbacks down as short words, a failure with its error code.
struct Recorder : FullScreenContentDelegate {
  Heard heard;
  void adDidRecordImpression(FullScreenAd&) override { heard.add("impression"); }
  void adDidRecordClick(FullScreenAd&) override { heard.add("click"); }
  void adDidFailToPresentFullScreenContent(FullScreenAd&, const ErrorPtr& error) override {
    heard.add("failed " + std::to_string(error->errorCode()));
  }
  void adWillPresentFullScreenContent(FullScreenAd&) override { heard.add("willPresent"); }
  void adWillDismissFullScreenContent(FullScreenAd&) override { heard.add("willDismiss"); }
  void adDidDismissFullScreenContent(FullScreenAd&) override { heard.add("didDismiss"); }
};

// What a load's completion delivered. The completed flag tells a load still under way from one
// that ended, since ad and error are both null at first.
template <class Ad>
struct Loaded {
  std::shared_ptr<Ad> ad;
  ErrorPtr error;
  bool completed = false;
  bool onMainThread = false;
};

class FullScreenAdTest : public AdServingTest {
 protected:
  // Starts the load from a background task, as the SDK's loaders do.
  template <class Ad>
  std::shared_ptr<Loaded<Ad>> startLoad(const std::string& unit, std::shared_ptr<Request> request = nullptr) {
    // The completion shares ownership of the holder, so it can still write to it long after this
    // method has returned.
    auto loaded = std::make_shared<Loaded<Ad>>();
    BackgroundPool::shared().post(TaskPriority::userInitiated, [unit, request, loaded] {
      Ad::load(unit, request, [loaded](std::shared_ptr<Ad> ad, ErrorPtr error) {
        loaded->ad = std::move(ad);
        loaded->error = std::move(error);
        loaded->completed = true;
        loaded->onMainThread = isMainThread();
      });
    });
    // Runs what is due now without waiting out a scripted latency, so the result may still be
    // incomplete on return.
    env.runUntilIdle();
    return loaded;
  }

  // Suits loads scripted without latency, as no time passes here. A failed load is reported and
  // gives null, and the recorder is attached only to an ad that arrived.
  template <class Ad>
  std::shared_ptr<Ad> load(const std::string& unit) {
    auto loaded = startLoad<Ad>(unit);
    EXPECT_TRUE(loaded->ad) << (loaded->error ? loaded->error->localizedDescription() : "no completion");
    if (loaded->ad) loaded->ad->setFullScreenContentDelegate(recorder);
    return loaded->ad;
  }

  // Null when root presents nothing, or presents something other than an ad's screen.
  std::shared_ptr<AdScreenController> screen() const {
    return std::dynamic_pointer_cast<AdScreenController>(root->presentedViewController());
  }

  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(FullScreenAdTest, InterstitialLoadsPresentsReportsAndIsDismissed) {
  // The load takes the 1500 ms of latency, not the sum of the chain. The chain's numbers are
  // seconds per network, so AppLovin's entry reports 0.5.
  AdServingScript::shared().setLoad(
      "inter", AdFormat::interstitial,
      {.latency = 1500ms, .mediationChain = {{0.25, "Meta"}, {0.5, "AppLovin"}}, .servingNetwork = "AppLovin"});
  auto request = Request::request();
  request->registerAdNetworkExtras({"APS", {{"slotUUID", "slot-1"}, {"adFormat", "3"}}});

  auto loaded = startLoad<InterstitialAd>("inter", request);
  env.advanceBy(1400ms);
  EXPECT_FALSE(loaded->completed);
  env.advanceBy(100ms);
  ASSERT_TRUE(loaded->ad);
  // The load began on a background task, yet its completion comes on the main thread.
  EXPECT_TRUE(loaded->onMainThread);
  auto ad = loaded->ad;
  ASSERT_EQ(ad->responseInfo()->adNetworkResponses.size(), 2u);
  EXPECT_EQ(ad->responseInfo()->loadedAdNetworkResponseInfo->adSourceName, "AppLovin");
  EXPECT_EQ(ad->responseInfo()->loadedAdNetworkResponseInfo->latency, 0.5);

  ad->setFullScreenContentDelegate(recorder);
  std::vector<std::string> paid;
  ad->setPaidEventHandler([&](const AdValue& value) {
    paid.push_back(value.amount.toPlainString() + " " + value.currencyCode + " " + std::to_string(value.precision) +
                   (isMainThread() ? "" : "@background"));
  });
  // Null means that nothing prevents presentation.
  EXPECT_EQ(ad->canPresent(root), nullptr);
  ad->present(root);
  env.runUntilIdle();
  ASSERT_TRUE(screen());
  EXPECT_EQ(screen()->title(), "Test interstitial ad from AppLovin");

  auto served = AdServingScript::shared().lastServedAd("inter");
  ASSERT_TRUE(served);
  EXPECT_TRUE(served->recordImpression());
  // The second impression is refused and leaves no trace in the events compared below.
  EXPECT_FALSE(served->recordImpression()) << "one impression per ad";
  EXPECT_TRUE(served->recordClick());
  EXPECT_TRUE(served->reportPaidEvent({*Decimal::fromString("0.0125"), "USD", 3}));
  EXPECT_FALSE(served->earnReward()) << "an interstitial has no reward";
  EXPECT_TRUE(served->dismiss());
  EXPECT_FALSE(served->dismiss());
  env.runUntilIdle();

  // Payments go to their own handler, so they do not appear among the delegate's events.
  EXPECT_THAT(recorder->heard.events, ElementsAre("willPresent", "impression", "click", "willDismiss", "didDismiss"));
  EXPECT_THAT(paid, ElementsAre("0.0125 USD 3"));
  EXPECT_EQ(root->presentedViewController(), nullptr);
  // Dismissal does not make the ad usable again: one presentation uses it up.
  auto again = ad->canPresent(root);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->domain(), kErrorDomain);
  EXPECT_EQ(again->errorCode(), ErrorCode::adAlreadyUsed);
  // The extras were registered with slotUUID first but are logged in key order. The two canPresent
  // entries are the checks before and after the presentation.
  EXPECT_THAT(adMobCalls(),
              ElementsAre("Request.registerAdNetworkExtras APS{adFormat=3,slotUUID=slot-1}",
                          "InterstitialAd.load adUnitId=inter;extras=APS{adFormat=3,slotUUID=slot-1}",
                          "canPresent adUnitId=inter", "present adUnitId=inter", "canPresent adUnitId=inter"));
}

TEST_F(FullScreenAdTest, UserTapsTheAdAndClosesIt) {
  auto ad = load<InterstitialAd>("inter");
  ad->present(root);
  env.runUntilIdle();
  auto shown = screen();
  ASSERT_TRUE(shown);
  // The close button needs its final frame before its position is converted and tapped.
  window->layoutIfNeeded();

  EXPECT_TRUE(window->tap({195, 600}));
  auto close = shown->closeButton();
  // The point lies inside the button. With a null target it is converted to window coordinates,
  // which tap expects.
  EXPECT_TRUE(window->tap(close->convertPoint({22, 22}, nullptr)));
  env.runUntilIdle();
  EXPECT_THAT(recorder->heard.events, ElementsAre("willPresent", "click", "willDismiss", "didDismiss"));
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(FullScreenAdTest, CanPresentNamesWhatStandsInTheWay) {
  // Two controllers that cannot present: offScreen has no view in the window, while busy is in the
  // window but already presents another controller.
  auto offScreen = std::make_shared<ui::ViewController>();
  auto busy = std::make_shared<ui::ViewController>();
  busy->setView(std::make_shared<ui::View>());
  window->addSubview(busy->view());
  busy->present(std::make_shared<ui::ViewController>(), false);
  env.runUntilIdle();

  struct Case {
    std::optional<long> scriptedCode;
    std::shared_ptr<ui::ViewController> from;
    long expected;
  };
  // Root itself could present, so the error in the last case comes from the script alone.
  for (const auto& c :
       {Case{std::nullopt, offScreen, ErrorCode::invalidArgument}, Case{std::nullopt, busy, ErrorCode::invalidArgument},
        Case{ErrorCode::serverError, root, ErrorCode::serverError}}) {
    AdServingScript::shared().setLoad("inter", AdFormat::interstitial, {.presentErrorCode = c.scriptedCode});
    // The recorder is shared by the cases, so what the previous one left must go first.
    recorder->heard.events.clear();
    auto ad = load<InterstitialAd>("inter");
    auto error = ad->canPresent(c.from);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCode(), c.expected) << error->localizedDescription();
    ad->present(c.from);
    env.runUntilIdle();
    // One failure although both canPresent and present were called: canPresent returns its error
    // without telling the delegate.
    EXPECT_THAT(recorder->heard.events, ElementsAre("failed " + std::to_string(c.expected)));
    EXPECT_EQ(root->presentedViewController(), nullptr);
  }
}

TEST_F(FullScreenAdTest, OneFullScreenAdAtATime) {
  auto first = load<InterstitialAd>("inter");
  auto second = load<AppOpenAd>("open");
  first->present(nullptr);
  env.runUntilIdle();
  ASSERT_TRUE(screen()) << "without a view controller: over the key window's topmost";

  // The second ad is of another kind and was not shown before, but is refused while the first is
  // on screen, with or without a given controller.
  auto error = second->canPresent(nullptr);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->errorCode(), ErrorCode::adAlreadyUsed);
  EXPECT_EQ(second->canPresent(root)->errorCode(), ErrorCode::adAlreadyUsed);
}

TEST_F(FullScreenAdTest, AdFailsAfterPresentationStarted) {
  auto ad = load<AppOpenAd>("open");
  ad->present(nullptr);
  auto served = AdServingScript::shared().lastServedAd("open");
  // No task has run since present, so this fails a presentation that has begun but not finished.
  // The delegate hears willPresent and then the failure, with no dismiss events.
  EXPECT_TRUE(served->failPresentation(ErrorCode::internalError));
  env.runUntilIdle();
  EXPECT_THAT(recorder->heard.events, ElementsAre("willPresent", "failed 11"));
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_FALSE(served->recordClick());
}

TEST_F(FullScreenAdTest, LoadsEndAsScripted) {
  auto& script = AdServingScript::shared();
  // Three outcomes for four loads of this unit: the fourth still gets an ad.
  script.setLoads("inter", AdFormat::interstitial,
                  {ScriptedLoad::noFill(), ScriptedLoad::failing(ErrorCode::timeout), ScriptedLoad{}});
  // Scripted as a banner, so asking for it as an interstitial is an invalid request. A unit with
  // no script at all gets an ad.
  script.setLoad("banner-unit", AdFormat::banner, {});
  struct Case {
    std::string unit;
    std::optional<long> code;
  };
  for (const auto& c :
       {Case{"inter", ErrorCode::noFill}, Case{"inter", ErrorCode::timeout}, Case{"inter", {}}, Case{"inter", {}},
        Case{"", ErrorCode::invalidRequest}, Case{"banner-unit", ErrorCode::invalidRequest}, Case{"unscripted", {}}}) {
    auto loaded = startLoad<InterstitialAd>(c.unit);
    ASSERT_TRUE(loaded->completed) << c.unit;
    EXPECT_TRUE(loaded->onMainThread);
    if (!c.code) {
      EXPECT_TRUE(loaded->ad) << c.unit;
      continue;
    }
    ASSERT_TRUE(loaded->error) << c.unit;
    EXPECT_FALSE(loaded->ad);
    EXPECT_EQ(loaded->error->domain(), kErrorDomain);
    EXPECT_EQ(loaded->error->errorCode(), *c.code);
    EXPECT_FALSE(loaded->error->localizedDescription().empty());
  }

  script.setLoad("never", AdFormat::rewarded, ScriptedLoad::never());
  auto never = startLoad<RewardedAd>("never");
  // Running out of tasks shows that no completion is pending, however long the wait.
  EXPECT_TRUE(env.fastForwardUntilNoTasksRemain());
  EXPECT_FALSE(never->completed);
}

TEST_F(FullScreenAdTest, RewardedAdRewardsWithItsVerificationOptionsOnTheScriptedThread) {
  // The handler thread applies to the reward and paid handlers alike, hence the marker on both
  // entries below.
  AdServingScript::shared().setLoad(
      "rewarded", AdFormat::rewarded,
      {.reward = {*Decimal::fromString("2.5"), "gems"}, .handlerThread = CallbackThread::background});
  auto ad = load<RewardedAd>("rewarded");
  EXPECT_EQ(ad->adReward(), (AdReward{*Decimal::fromString("2.5"), "gems"}));
  EXPECT_FALSE(ad->serverSideVerificationOptions());
  // Set before presenting, because the present call is logged with them.
  ad->setServerSideVerificationOptions(ServerSideVerificationOptions{"user-7", "level-3"});
  Heard rewards;
  ad->setPaidEventHandler([&](const AdValue&) { rewards.add("paid"); });
  ad->present(root, [&] { rewards.add("reward " + ad->adReward().amount.toPlainString()); });
  env.runUntilIdle();

  auto served = AdServingScript::shared().lastServedAd("rewarded");
  EXPECT_TRUE(served->earnReward());
  // The reward is given once per presentation, so the second attempt is refused.
  EXPECT_FALSE(served->earnReward());
  EXPECT_TRUE(served->reportPaidEvent({Decimal(1), "EUR", 1}));
  env.runUntilIdle();
  EXPECT_THAT(rewards.events, ElementsAre("reward 2.5@background", "paid@background"));
  // The log also holds the load, so only these two entries are required, in either order.
  EXPECT_THAT(
      adMobCalls(),
      ::testing::IsSupersetOf(
          {std::string("present adUnitId=rewarded;userIdentifier=user-7;customRewardString=level-3"),
           std::string("serverSideVerification userIdentifier=user-7;customRewardString=level-3;reward=2.5 gems")}));
}

TEST_F(FullScreenAdTest, ScriptedEventsPlayFromThePresentation) {
  // The times count from presentation, not from loading, so the 10 s that pass before present use
  // none of them up.
  AdServingScript::shared().setLoad("inter", AdFormat::interstitial,
                                    {.events = {{.after = 1s, .kind = ScriptedEventKind::impression},
                                                {.after = 2s, .kind = ScriptedEventKind::click},
                                                {.after = 5s, .kind = ScriptedEventKind::dismiss}}});
  auto ad = load<InterstitialAd>("inter");
  env.advanceBy(10s);
  EXPECT_TRUE(recorder->heard.events.empty()) << "nothing plays before the ad is on screen";

  ad->present(root);
  // Reaches the events at 1 s and 2 s. The next 3 s bring the total to 5 s, when the dismissal is
  // due.
  env.advanceBy(2s);
  EXPECT_THAT(recorder->heard.events, ElementsAre("willPresent", "impression", "click"));
  env.advanceBy(3s);
  EXPECT_THAT(recorder->heard.events, ElementsAre("willPresent", "impression", "click", "willDismiss", "didDismiss"));
}

TEST_F(FullScreenAdTest, AScreenKeepsItsAdAliveUntilItCloses) {
  auto ad = load<InterstitialAd>("inter");
  std::weak_ptr<InterstitialAd> weak = ad;
  ad->present(root);
  // Drops the test's own reference before any task has run, leaving the presentation to keep the
  // ad alive.
  ad.reset();
  env.runUntilIdle();
  ASSERT_FALSE(weak.expired());

  auto served = AdServingScript::shared().lastServedAd("inter");
  EXPECT_TRUE(served->dismiss());
  env.runUntilIdle();
  // The test still holds served here, so the served ad does not own the ad. It only reports that
  // it is no longer live.
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(served->isLive());
}

}  // namespace
}  // namespace platform::adserving
