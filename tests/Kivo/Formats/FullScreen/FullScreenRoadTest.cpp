#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/AdServing/Scripting/ScriptedEvent.h"
#include "Platform/Foundation/Decimal.h"
#include "tests/Kivo/Formats/FullScreen/FullScreenAdTraits.h"
#include "tests/Kivo/Formats/FullScreen/FullScreenFixture.h"

namespace kivo::testing {
namespace {

using namespace std::chrono_literals;
using platform::Decimal;
using platform::adserving::ScriptedEventKind;
using platform::adserving::ScriptedLoad;

// One ad of each full-screen format from the host's loadAd() to its dismissal, against the
// ad-serving stand-in and the local backend.
template <class Format>
class FullScreenRoadTest : public FullScreenFixture {
 protected:
  static constexpr bool kRewarded = std::is_same_v<typename Format::Ad, KivoRewardedAd>;

  // "<unit>/750": what every callback after the load is told.
  static std::string info() { return std::string(Format::kUnitId) + "/750"; }
  // The callback checkpoint a host callback finds on disk.
  static std::string marker(const std::string& phase) { return " [" + phase + " " + Format::kUnitId + " AppLovin]"; }
  // The analytics payload of a loaded ad.
  static std::string loadedPayload() {
    return std::string(R"({"adFormat":")") + Format::kAnalyticsName + R"(","adNetwork":"AppLovin","adUnitId":")" +
           Format::kUnitId + R"(","latency":750.0})";
  }
};

using Formats = ::testing::Types<InterstitialFormat, RewardedFormat, AppOpenFormat>;
TYPED_TEST_SUITE(FullScreenRoadTest, Formats);

TYPED_TEST(FullScreenRoadTest, LoadsShowsReportsAndIsDismissed) {
  using Format = TypeParam;
  this->startSdkAndCaptureLog();
  this->script(Format::kMediationAdUnitId, Format::kServedAs,
               {ScriptedLoad{.latency = 1s,
                             .mediationChain = {{0.25, "Meta"}, {0.5, "AppLovin"}},
                             .servingNetwork = "AppLovin",
                             .reward = {*Decimal::fromString("2.5"), "gems"},
                             .events = {{1s, ScriptedEventKind::impression},
                                        {2s, ScriptedEventKind::click},
                                        {3s, ScriptedEventKind::paidEvent, {*Decimal::fromString("1.5"), "USD", 3}},
                                        {4s, ScriptedEventKind::reward},
                                        {5s, ScriptedEventKind::dismiss}}}});
  std::shared_ptr<typename Format::Ad> ad;
  auto loader = this->template listenedLoader<Format>(ad);
  loader->loadAd();
  this->env.advanceBy(999ms);
  EXPECT_FALSE(ad);
  this->env.advanceBy(1ms);
  ASSERT_TRUE(ad);
  EXPECT_EQ(this->adMobCalls().at(0), std::string(Format::kLoadCall) + " adUnitId=" + Format::kMediationAdUnitId);

  // Registered after the load, it still receives the ad's paid events.
  auto plugin = std::make_shared<RecordingPlugin>(kInfoPlistAppKey);
  loader->registerPlugin(plugin);
  this->listenTo(Format::displayListener(*ad));
  EXPECT_TRUE(ad->isReady());
  Format::show(*ad, this->rootController);
  EXPECT_FALSE(this->flagExists("kivo_crash_ad_show_crash.flag"));
  this->env.advanceBy(6s);

  std::vector<std::string> expected = {
      "onAdLoadSuccess " + this->info(),
      "onShown " + this->info() + this->marker("onShown"),
      "onAdImpression " + this->info() + this->marker("onAdImpression"),
      "onAdClicked " + this->info() + this->marker("onAdClicked"),
  };
  if (this->kRewarded)
    expected.push_back("onEarnedReward " + this->info() + " 2 gems" + this->marker("onEarnedReward"));
  expected.push_back("onDismiss " + this->info() + this->marker("onDismiss"));
  EXPECT_EQ(this->hostLog, expected);
  EXPECT_FALSE(this->flagExists("kivo_crash_ad_callback.flag"));

  const std::string format = Format::kRawValue;
  std::vector<std::string> lines = {"DEBUG 📱 " + format + " 광고 로드 시작", "DEBUG ✅ " + format + " 광고 로드 성공",
                                    "DEBUG Registered plugin: Recorder",     "DEBUG " + format + " Ad isReady",
                                    "DEBUG " + format + " Ad show",          "DEBUG " + format + " Ad onShown",
                                    "DEBUG " + format + " Ad impression",    "DEBUG " + format + " Ad ad Clicked"};
  if (this->kRewarded) lines.push_back("DEBUG rewarded Ad rewarded");
  lines.push_back("DEBUG " + format + " Ad onDismiss");
  EXPECT_EQ(this->logLines(), lines);

  // 1.5 net of the unit's fee rate 0.3.
  EXPECT_THAT(pluginEvents(*plugin),
              ::testing::ElementsAre(std::string(R"({"adInfo":{"adFormat":")") + format + R"(","adUnitId":")" +
                                     Format::kUnitId +
                                     R"(","latency":750.0},"revenueInfo":{"currencyCode":"USD","precisionType":3,)"
                                     R"("value":"1.05"}})"));
  EXPECT_EQ(this->uploadedEvents(),
            (std::vector<std::string>{std::string(R"(ad_request {"adFormat":")") + Format::kAnalyticsName +
                                          R"(","adUnitId":")" + Format::kUnitId + R"("})",
                                      "ad_response " + this->loadedPayload(), "ad_impression " + this->loadedPayload(),
                                      "ad_click " + this->loadedPayload()}));
  EXPECT_FALSE(ad->isReady());  // an ad goes on screen once
}

}  // namespace
}  // namespace kivo::testing
