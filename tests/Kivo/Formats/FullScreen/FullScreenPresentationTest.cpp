#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Core/KivoAds.h"
#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/AdServing/AdServingError.h"
#include "Platform/AdServing/Scripting/CallbackThread.h"
#include "Platform/AdServing/Scripting/ScriptedEvent.h"
#include "Platform/Foundation/Decimal.h"
#include "tests/Kivo/Formats/FullScreen/FullScreenAdTraits.h"
#include "tests/Kivo/Formats/FullScreen/FullScreenFixture.h"

namespace kivo::testing {
namespace {

using namespace std::chrono_literals;
using platform::adserving::CallbackThread;
using platform::adserving::ErrorCode;
using platform::adserving::ScriptedEventKind;
using platform::adserving::ScriptedLoad;

class FullScreenPresentationTest : public FullScreenFixture {
 protected:
  // Loads one ad of the format with the load's script; null when the load failed.
  template <class Format>
  std::shared_ptr<typename Format::Ad> load(const ScriptedLoad& scripted) {
    script(Format::kMediationAdUnitId, Format::kServedAs, {scripted});
    std::shared_ptr<typename Format::Ad> ad;
    auto loader = listenedLoader<Format>(ad);
    loader->loadAd();
    env.runUntilIdle();
    hostLog.clear();
    return ad;
  }
};

TEST_F(FullScreenPresentationTest, AnAdThatCannotGoOrStayOnScreenIsReportedAsFailedToShow) {
  startSdkAndCaptureLog();
  const auto description = [](long code) { return platform::adserving::errorDescription(code); };
  struct Case {
    const char* name;
    ScriptedLoad scripted;
    bool showTwice;
    std::string heard;  // after "onFailedToShow inter-1/0 "
    std::string line;   // the error line's description
  };
  const Case cases[] = {
      {"the can-present check fails", ScriptedLoad{.presentErrorCode = ErrorCode::internalError}, false,
       "unspecified, Internal error: " + description(11) + " [onFailedToShow inter-1 AdMob] [show]", description(11)},
      {"shown a second time", ScriptedLoad{.events = {{1s, ScriptedEventKind::dismiss}}}, true,
       "fullscreenAdAlreadyShowing, " + description(19) + " [onFailedToShow inter-1 AdMob] [show]", description(19)},
      {"fails once on screen",
       ScriptedLoad{.events = {{1s, ScriptedEventKind::failPresentation, {}, ErrorCode::mediationAdapterError}}}, false,
       "adLoadFailed, Mediation error: " + description(8) + " [onFailedToShow inter-1 AdMob]", description(8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ad = load<InterstitialFormat>(c.scripted);
    ASSERT_TRUE(ad);
    listenTo(*ad->interstitialListener());
    captureLog(KivoLogLevel::debug);
    ad->show(rootController);
    env.advanceBy(2s);
    if (c.showTwice) {
      hostLog.clear();
      captureLog(KivoLogLevel::debug);
      ad->show(rootController);
    }
    ASSERT_FALSE(hostLog.empty());
    EXPECT_EQ(hostLog.back(), "onFailedToShow inter-1/0 " + c.heard);
    EXPECT_EQ(logLines().back(), "ERROR interstitial Ad onFailedToShow: " + c.line);
    EXPECT_FALSE(flagExists("kivo_crash_ad_show_crash.flag"));
    EXPECT_FALSE(flagExists("kivo_crash_ad_callback.flag"));
  }
}

TEST_F(FullScreenPresentationTest, HandlersTheAdMobSdkCallsOffTheMainThreadReachTheHostOnIt) {
  startSdkAndCaptureLog();
  auto plugin = std::make_shared<RecordingPlugin>(kInfoPlistAppKey);
  script(RewardedFormat::kMediationAdUnitId, RewardedFormat::kServedAs,
         {ScriptedLoad{.handlerThread = CallbackThread::background,
                       .events = {{1s, ScriptedEventKind::paidEvent, {platform::Decimal(2), "EUR", 0}},
                                  {2s, ScriptedEventKind::reward}}}});
  std::shared_ptr<KivoRewardedAd> ad;
  auto loader = listenedLoader<RewardedFormat>(ad);
  loader->registerPlugin(plugin);
  loader->loadAd();
  env.runUntilIdle();
  ASSERT_TRUE(ad);
  listenTo(*ad->rewardedAdListener());
  ad->show(rootController);
  env.advanceBy(3s);
  EXPECT_THAT(hostLog, ::testing::Contains("onEarnedReward rewarded-1/0 10 coins [onEarnedReward rewarded-1 AdMob]"));
  EXPECT_THAT(pluginEvents(*plugin),
              ::testing::ElementsAre(R"({"adInfo":{"adFormat":"rewarded","adUnitId":"rewarded-1","latency":0.0},)"
                                     R"("revenueInfo":{"currencyCode":"EUR","precisionType":0,"value":"1.4"}})"));
}

// The reward's whole part is taken from its decimal amount, not from a double rounded to 3.
TEST_F(FullScreenPresentationTest, TheRewardAmountIsTheExactWholePartOfTheDecimal) {
  startSdkAndCaptureLog();
  script(RewardedFormat::kMediationAdUnitId, RewardedFormat::kServedAs,
         {ScriptedLoad{.reward = {*platform::Decimal::fromString("2.99999999999999999999"), "coins"},
                       .events = {{1s, ScriptedEventKind::reward}}}});
  std::shared_ptr<KivoRewardedAd> ad;
  auto loader = listenedLoader<RewardedFormat>(ad);
  loader->loadAd();
  env.runUntilIdle();
  ASSERT_TRUE(ad);
  listenTo(*ad->rewardedAdListener());
  ad->show(rootController);
  env.advanceBy(1s);
  EXPECT_THAT(hostLog, ::testing::Contains("onEarnedReward rewarded-1/0 2 coins [onEarnedReward rewarded-1 AdMob]"));
}

TEST_F(FullScreenPresentationTest, ARewardedAdSendsTheUserAndCustomTextForServerSideVerification) {
  startSdkAndCaptureLog();
  struct Case {
    const char* name;
    std::optional<std::string> userIdAtCustomData;
    std::optional<std::string> customData;  // none: setCustomData() not called
    std::optional<std::string> userIdAtShow;
    std::vector<std::string> calls;  // the verification options set, then what the presentation carried
  };
  const std::string present = "present adUnitId=ca-app-pub-1/rewarded";
  const Case cases[] = {
      {"no user, no text", std::nullopt, std::nullopt, std::nullopt, {present}},
      {"a user at show",
       std::nullopt,
       std::nullopt,
       "u1",
       {"setServerSideVerificationOptions userIdentifier=u1;customRewardString=nil",
        present + ";userIdentifier=u1;customRewardString=nil"}},
      {"a text without a user",
       std::nullopt,
       "c1",
       std::nullopt,
       {"setServerSideVerificationOptions userIdentifier=nil;customRewardString=c1",
        present + ";userIdentifier=nil;customRewardString=c1"}},
      {"the user at show replaces the earlier one, the text stays",
       "u0",
       "c1",
       "u1",
       {"setServerSideVerificationOptions userIdentifier=u0;customRewardString=c1",
        "setServerSideVerificationOptions userIdentifier=u1;customRewardString=c1",
        present + ";userIdentifier=u1;customRewardString=c1"}},
      {"no user at show keeps the earlier one",
       "u0",
       "c1",
       std::nullopt,
       {"setServerSideVerificationOptions userIdentifier=u0;customRewardString=c1",
        present + ";userIdentifier=u0;customRewardString=c1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ad = load<RewardedFormat>(ScriptedLoad{.events = {{1s, ScriptedEventKind::dismiss}}});
    ASSERT_TRUE(ad);
    platform::adnetworks::NetworkCallLog::shared().clear();
    KivoAds::shared().userId = c.userIdAtCustomData;
    if (c.customData) ad->setCustomData(*c.customData);
    ad->setPlacement("ignored");
    KivoAds::shared().userId = c.userIdAtShow;
    ad->show(rootController);
    env.advanceBy(2s);
    std::vector<std::string> calls;
    for (const auto& call : adMobCalls()) {
      if (call.rfind("canPresent", 0) != 0) calls.push_back(call);
    }
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(FullScreenPresentationTest, AnAppOpenAdReportsToTheListenerItWasLastGiven) {
  startSdkAndCaptureLog();
  const ScriptedLoad dismissed{.events = {{1s, ScriptedEventKind::dismiss}}};
  auto ad = load<AppOpenFormat>(dismissed);
  auto other = load<AppOpenFormat>(dismissed);
  ASSERT_TRUE(ad && other);
  ad->appOpenAdListener()->onShown() = [this](const std::optional<KivoAdInfo>&) { heard("the first listener"); };
  listenTo(*other->appOpenAdListener());
  ad->setAppOpenAdListener(other->appOpenAdListener());
  ad->setAppOpenAdListener(nullptr);  // ignored
  EXPECT_EQ(ad->appOpenAdListener(), other->appOpenAdListener());
  ad->show();
  env.advanceBy(2s);
  EXPECT_EQ(hostLog, (std::vector<std::string>{"onShown appopen-1/0 [onShown appopen-1 AdMob]",
                                               "onDismiss appopen-1/0 [onDismiss appopen-1 AdMob]"}));
}

}  // namespace
}  // namespace kivo::testing
