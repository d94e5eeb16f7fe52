#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Kivo/Formats/LightPopup/Internal/LightPopupLoadContexts.h"
#include "Platform/AdServing/AdValue.h"
#include "Platform/AdServing/Scripting/ScriptedLoad.h"
#include "Platform/AdServing/Scripting/ServedAd.h"
#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/Decimal.h"
#include "tests/Kivo/Formats/LightPopup/LightPopupFixture.h"
#include "tests/Support/RecordingPlugin.h"

namespace kivo::testing {
namespace {

using namespace std::chrono_literals;
using platform::adserving::ScriptedLoad;

constexpr const char* kAdCallbackFlag = "kivo_crash_ad_callback.flag";

TEST_F(LightPopupTest, ALoadHandsOverOneLoadedPopupAsALightPopupWithoutItsNetwork) {
  script({{.servingNetwork = "AppLovin"}});
  loader = makeLoader();
  loader->loadAd();
  env.runUntilIdle();
  ASSERT_EQ(heard, std::vector<std::string>{"loaded lightPopup native-1 timed"});
  const auto& ad = loaded.front();
  EXPECT_EQ(popup(*ad)->contentView()->internalTitleLabel()->text(), "Kivo test ad");
  EXPECT_EQ(LightPopupLoadContexts::shared().count(), 0u);
  EXPECT_FALSE(std::filesystem::exists(markerFile(kAdCallbackFlag)));
  // The card's own events still name the serving network.
  EXPECT_EQ(lastEventPayload()["adNetwork"], "AppLovin");
}

TEST_F(LightPopupTest, OverlappingLoadsOfOneLoaderEachHandOverTheirOwnLoadedPopup) {
  script({{.latency = 2s}, {.latency = 1s}});
  loader = makeLoader();
  loader->loadAd();
  loader->loadAd();
  env.runUntilIdle();
  EXPECT_EQ(LightPopupLoadContexts::shared().count(), 2u);
  env.advanceBy(2s);
  env.runUntilIdle();
  ASSERT_EQ(heard, (std::vector<std::string>{"loaded lightPopup native-1 timed", "loaded lightPopup native-1 timed"}));
  EXPECT_NE(popup(*loaded[0]), popup(*loaded[1]));
  for (const auto& ad : loaded) EXPECT_EQ(popup(*ad)->contentView()->internalTitleLabel()->text(), "Kivo test ad");
  EXPECT_EQ(LightPopupLoadContexts::shared().count(), 0u);
}

TEST_F(LightPopupTest, AFailedLoadReachesTheHostAndEndsItsEntry) {
  script({ScriptedLoad::noFill()});
  EXPECT_FALSE(loadedAd());
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].rfind("failed: ", 0), 0u) << heard[0];
  EXPECT_EQ(LightPopupLoadContexts::shared().count(), 0u);
  EXPECT_FALSE(std::filesystem::exists(markerFile(kAdCallbackFlag)));
}

TEST_F(LightPopupTest, WithoutASuccessHandlerOrALoaderTheResultEndsTheEntryAndReachesNoOne) {
  script({{.latency = 1s}, {.latency = 1s}});
  loader = makeLoader();
  loader->listener().onAdLoadSuccess = nullptr;
  loader->loadAd();
  auto released = makeLoader();
  released->loadAd();
  env.runUntilIdle();
  EXPECT_EQ(LightPopupLoadContexts::shared().count(), 2u);
  released.reset();
  env.advanceBy(1s);
  env.runUntilIdle();
  EXPECT_EQ(heard, std::vector<std::string>{});
  EXPECT_EQ(LightPopupLoadContexts::shared().count(), 0u);
}

TEST_F(LightPopupTest, ImpressionsAndClicksOfTheCardReachTheLoadersListener) {
  const auto ad = loadedAd();
  ad->show(host);
  env.runUntilIdle();
  heard.clear();
  ASSERT_TRUE(servedAd()->recordImpression());
  env.runUntilIdle();
  EXPECT_TRUE(window->tap(centreInWindow(*popup(*ad)->contentView()->internalTitleLabel())));
  env.runUntilIdle();
  EXPECT_EQ(heard,
            (std::vector<std::string>{"impression lightPopup native-1 timed", "clicked lightPopup native-1 timed"}));
  EXPECT_FALSE(std::filesystem::exists(markerFile(kAdCallbackFlag)));
}

TEST_F(LightPopupTest, ARefreshOnScreenIsNoNewLoadButItsFailureStillReachesTheHost) {
  script({{}, {}, ScriptedLoad::noFill()});
  const auto ad = loadedAd();
  ad->show(host);
  env.runUntilIdle();
  // A page the ad opened keeps the popup (and its card) on screen.
  auto page = std::make_shared<platform::ui::ViewController>();
  page->setModalPresentationStyle(platform::ui::ModalPresentationStyle::overFullScreen);
  popup(*ad)->present(page, false);
  env.runUntilIdle();
  ASSERT_TRUE(servedAd()->recordImpression());
  env.runUntilIdle();
  heard.clear();
  env.advanceBy(30s);
  env.runUntilIdle();
  EXPECT_EQ(adLoads(), 2);
  EXPECT_EQ(heard, std::vector<std::string>{}) << "refreshed";
  ASSERT_TRUE(servedAd()->recordImpression());
  env.runUntilIdle();
  heard.clear();
  env.advanceBy(30s);
  env.runUntilIdle();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].rfind("failed: ", 0), 0u) << heard[0];
}

TEST_F(LightPopupTest, APluginRegisteredBeforeALoadGetsThePaidEventsOfThatLoadsPopup) {
  const platform::adserving::AdValue value{*platform::Decimal::fromString("1.5"), "USD", 3};
  const auto plugin = std::make_shared<RecordingPlugin>(kHostAppKey);
  ASSERT_TRUE(loadedAd());
  const auto earlier = servedAd();
  loader->registerPlugin(plugin);
  ASSERT_TRUE(earlier->reportPaidEvent(value));
  env.runUntilIdle();
  EXPECT_EQ(plugin->deliveries().size(), 0u) << "registered after that load";

  ASSERT_TRUE(loadedAd());
  ASSERT_NE(servedAd(), earlier);
  ASSERT_TRUE(servedAd()->reportPaidEvent(value));
  env.runUntilIdle();
  const auto received = plugin->deliveries();
  ASSERT_EQ(received.size(), 1u);
  const auto plaintext = plugin->plaintext(received[0]);
  ASSERT_TRUE(plaintext);
  // The card's own ad info: a native ad.
  EXPECT_EQ(nlohmann::json::parse(*plaintext)["adInfo"]["adFormat"], "native");
}

}  // namespace
}  // namespace kivo::testing
