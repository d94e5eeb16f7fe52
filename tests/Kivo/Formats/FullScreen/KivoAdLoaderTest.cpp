#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Values/Internal/KivoSettings.h"
#include "Platform/AdServing/AdServingError.h"
#include "Platform/AdServing/Scripting/ScriptedEvent.h"
#include "Platform/Foundation/Decimal.h"
#include "tests/Kivo/Formats/FullScreen/FullScreenAdTraits.h"
#include "tests/Kivo/Formats/FullScreen/FullScreenFixture.h"

namespace kivo::testing {
namespace {

using namespace std::chrono_literals;
using platform::adserving::ErrorCode;
using platform::adserving::ScriptedEventKind;
using platform::adserving::ScriptedLoad;
using Interstitial = InterstitialFormat;

class KivoAdLoaderTest : public FullScreenFixture {
 protected:
  // What an awaited load hands its caller, recorded like a host callback.
  KivoInterstitialAdLoader::LoadCompletion awaited() {
    return [this](const std::shared_ptr<KivoInterstitialAd>& ad, const KivoErrorPtr& error) {
      heard(ad ? "returned" : "threw " + error->debugDescription(), ad ? std::optional(ad->adInfo()) : std::nullopt);
    };
  }

  std::shared_ptr<KivoInterstitialAd> loaded;
};

TEST_F(KivoAdLoaderTest, BeforeStartUpBothFormsOfLoadFailAfterThreeSeconds) {
  installHostApp();
  captureLog(KivoLogLevel::debug);
  auto loader = listenedLoader<Interstitial>(loaded);
  loader->loadAd();
  loader->loadAd(awaited());
  env.advanceBy(2999ms);
  EXPECT_TRUE(hostLog.empty());
  env.advanceBy(1ms);
  EXPECT_EQ(hostLog, (std::vector<std::string>{"onAdLoadFail initializationFailed, Timeout occurred",
                                               "onAdLoadFail initializationFailed, Timeout occurred",
                                               "threw initializationFailed, Timeout occurred"}));
  // Nothing reached the AdMob SDK or the analytics.
  EXPECT_THAT(logLines(), ::testing::Not(::testing::Contains(::testing::HasSubstr("광고"))));
  EXPECT_TRUE(adMobCalls().empty());
  EXPECT_TRUE(uploadedEvents().empty());
}

TEST_F(KivoAdLoaderTest, LoadsThatOverlapEachReportAndTheAdDeliveredLastIsKept) {
  startSdkAndCaptureLog();
  script(Interstitial::kMediationAdUnitId, Interstitial::kServedAs,
         {ScriptedLoad{.latency = 2s, .mediationChain = {{0.2, "Meta"}}},
          ScriptedLoad{.latency = 1s, .mediationChain = {{0.1, "Meta"}}}});
  std::vector<std::weak_ptr<KivoInterstitialAd>> delivered;
  auto loader = listenedLoader<Interstitial>(loaded);
  auto host = loader->listener().onAdLoadSuccess;
  loader->listener().onAdLoadSuccess = [&](const std::shared_ptr<KivoInterstitialAd>& ad,
                                           const std::optional<KivoAdInfo>& adInfo) {
    host(ad, adInfo);
    delivered.push_back(ad);
  };
  loader->loadAd();
  loader->loadAd(awaited());
  env.advanceBy(3s);
  EXPECT_EQ(hostLog, (std::vector<std::string>{"onAdLoadSuccess inter-1/100", "returned inter-1/100",
                                               "onAdLoadSuccess inter-1/200"}));
  loaded.reset();
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_TRUE(delivered[0].expired());
  EXPECT_FALSE(delivered[1].expired()) << "the loader keeps the ad delivered last";
}

TEST_F(KivoAdLoaderTest, AFailedLoadReportsTheMappedErrorAndKeepsTheEarlierAd) {
  startSdkAndCaptureLog();
  const auto description = [](long code) { return platform::adserving::errorDescription(code); };
  struct Case {
    ScriptedLoad failing;
    std::string error;  // as the host gets it
    long code;          // in the response-error event
  };
  const Case cases[] = {
      {ScriptedLoad::noFill(),
       "noFill, " + description(ErrorCode::noFill) +
           ". If no fill persists, please verify app-ads.txt configuration at " + std::string(kWebConsoleAddress),
       ErrorCode::noFill},
      {ScriptedLoad::failing(ErrorCode::invalidRequest), "invalidAdUnitIdentifier, " + description(0), 0},
      {ScriptedLoad::failing(ErrorCode::serverError), "networkError, Ad server error: " + description(3), 3},
      {ScriptedLoad::failing(ErrorCode::applicationIdentifierMissing),
       "initializationFailed, Application identifier missing", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    script(Interstitial::kMediationAdUnitId, Interstitial::kServedAs, {ScriptedLoad{}, c.failing});
    hostLog.clear();
    captureLog(KivoLogLevel::debug);
    auto loader = listenedLoader<Interstitial>(loaded);
    loader->loadAd();
    env.runUntilIdle();
    std::weak_ptr<KivoInterstitialAd> earlier = loaded;
    loaded.reset();
    uploadedEvents();  // the successful load's

    loader->loadAd(awaited());
    env.runUntilIdle();
    EXPECT_EQ(hostLog,
              (std::vector<std::string>{"onAdLoadSuccess inter-1/0", "onAdLoadFail " + c.error, "threw " + c.error}));
    const std::vector<std::string> lines = logLines();
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"DEBUG 📱 interstitial 광고 로드 시작",
                                        "ERROR ❌ interstitial 광고 로드 실패: " + c.error}));
    const auto events = uploadedEvents();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(
        std::vector<std::string>(events.end() - 2, events.end()),
        (std::vector<std::string>{R"(ad_request {"adFormat":"interstitial","adUnitId":"inter-1"})",
                                  R"(ad_response_error {"adFormat":"interstitial","adUnitId":"inter-1","code":)" +
                                      std::to_string(c.code) + R"(,"message":")" + description(c.code) + R"("})"}));
    ASSERT_FALSE(earlier.expired());
    EXPECT_TRUE(earlier.lock()->isReady());
  }
}

TEST_F(KivoAdLoaderTest, ALoaderReleasedWhileItLoadsHearsNothing) {
  startSdkAndCaptureLog();
  script(Interstitial::kMediationAdUnitId, Interstitial::kServedAs, {ScriptedLoad{.latency = 1s}});
  auto started = listenedLoader<Interstitial>(loaded);
  started->loadAd();
  env.advanceBy(500ms);
  started.reset();
  auto neverStarted = listenedLoader<Interstitial>(loaded);
  neverStarted->loadAd();
  neverStarted.reset();
  env.advanceBy(5s);
  EXPECT_TRUE(hostLog.empty());
  EXPECT_FALSE(loaded);
  EXPECT_FALSE(std::filesystem::exists(markerFile(CrashMarkerStore::kAdTrackerFileName)))
      << "the started load's tracking completed";
}

TEST_F(KivoAdLoaderTest, AnAdOutlivingItsLoaderStillReportsItsDisplayButNoClickOrRevenue) {
  startSdkAndCaptureLog();
  script(Interstitial::kMediationAdUnitId, Interstitial::kServedAs,
         {ScriptedLoad{.events = {{1s, ScriptedEventKind::click},
                                  {2s, ScriptedEventKind::paidEvent, {platform::Decimal(1), "USD", 1}},
                                  {3s, ScriptedEventKind::dismiss}}}});
  auto plugin = std::make_shared<RecordingPlugin>(kInfoPlistAppKey);
  auto loader = listenedLoader<Interstitial>(loaded);
  loader->registerPlugin(plugin);
  loader->loadAd();
  env.runUntilIdle();
  ASSERT_TRUE(loaded);
  loader.reset();
  listenTo(Interstitial::displayListener(*loaded));
  loaded->show(rootController);
  env.advanceBy(4s);
  EXPECT_EQ(hostLog, (std::vector<std::string>{"onAdLoadSuccess inter-1/0", "onShown inter-1/0 [onShown inter-1 AdMob]",
                                               "onDismiss inter-1/0 [onDismiss inter-1 AdMob]"}));
  EXPECT_TRUE(pluginEvents(*plugin).empty());
  EXPECT_FALSE(flagExists("kivo_crash_ad_callback.flag"));
  EXPECT_THAT(uploadedEvents(), ::testing::Contains(::testing::StartsWith("ad_click ")));
}

}  // namespace
}  // namespace kivo::testing
