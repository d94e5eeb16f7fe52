#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Kivo/Core/Backend/Internal/KivoApi.h"
#include "Kivo/Core/Internal/KivoAdsInternal.h"
#include "Kivo/Core/KivoAds.h"
#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/AdServing/MobileAds.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyListSerialization.h"
#include "Platform/Json/JsonSerialization.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "tests/Kivo/Core/StartUpFixture.h"
#include "tests/Support/LocalBackend.h"
#include "tests/Support/NestedPropertyList.h"
#include "tools/devserver/EventStore.h"

namespace kivo::testing {
namespace {

using namespace std::chrono_literals;

using platform::adnetworks::NetworkCallLog;

std::vector<std::string> sdksInOrder() {
  std::vector<std::string> order;
  for (const auto& call : NetworkCallLog::shared().calls()) {
    if (order.empty() || order.back() != call.sdk) order.push_back(call.sdk);
  }
  return order;
}

class StartUpTest : public StartUpFixture {
 protected:
  std::optional<KivoAppInfo> publishedAppInfo() {
    std::optional<KivoAppInfo> latest;
    auto sub =
        KivoAdsInternal::core(KivoAds::shared())->appInfoPublisher().sink([&](const std::optional<KivoAppInfo>& info) {
          latest = info;
        });
    return latest;
  }
  bool ready() {
    bool value = false;
    auto sub =
        KivoAdsInternal::core(KivoAds::shared())->adProvider()->initializedPublisher().sink([&](bool r) { value = r; });
    return value;
  }
  // The end of this process, and the next launch of the app on the same device.
  void relaunch() {
    platform::TaskEnvironment::resetProcessState();
    env.runUntilIdle();
    root.relaunch();
  }
};

TEST_F(StartUpTest, RunsFromEndToEndAgainstTheBackend) {
  installHostApp();
  KivoAds::shared().setLogLevel(KivoLogLevel::debug);  // the assembly's own line is filtered by the old level
  captureLog(KivoLogLevel::debug);
  KivoAds::shared().hasUserConsent = false;
  KivoAds::shared().doNotSell = true;

  const auto error = startSdk();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, nullptr);
  EXPECT_TRUE(completedOnMain);
  EXPECT_EQ(logLines(), (std::vector<std::string>{"DEBUG 🚀 SDK 초기화 시작", "DEBUG 🎯 광고 네트워크 초기화 완료",
                                                  "DEBUG 🏁 SDK 초기화 완료"}));
  EXPECT_EQ(sdksInOrder(), (std::vector<std::string>{"InMobi", "Chartboost", "AppLovin", "ironSource", "Vungle",
                                                     "Mintegral", "DTExchange", "Meta", "AdMob"}));
  for (const auto& call : NetworkCallLog::shared().calls()) {
    // Privacy calls on the main thread; the InMobi, AppLovin, Meta and AdMob starts off it.
    const bool start = call.call == "setLogLevel" || call.call == "setCreativeDebuggerEnabled" || call.call == "start";
    EXPECT_EQ(call.onMainThread, !start) << call.sdk << "." << call.call;
  }
  EXPECT_TRUE(ready());
  const auto info = publishedAppInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->adUnits.at(0).kivoAdUnitId, "inter-1");
  EXPECT_EQ(requests(devserver::Endpoint::init), 1);
  // This run's SDK configuration is kept for the next launch; nothing of start-up is left behind.
  EXPECT_EQ(platform::stringOf(*platform::FileManager::contents(markerFile("sdkConfig.json"))),
            R"({"enableMarkerCheckpoints":true})");
  EXPECT_FALSE(platform::FileManager::fileExists(markerFile("kivo_crash_sdk_init.flag")));
  EXPECT_FALSE(platform::FileManager::fileExists(markerFile("kivo_crash_ad_network_init.flag")));
}

TEST_F(StartUpTest, TheAssemblysLineFollowsTheLevelInForceBeforeTheSetter) {
  installHostApp();
  captureLog(KivoLogLevel::debug);
  KivoAds::shared();
  EXPECT_EQ(logLines(), (std::vector<std::string>{"DEBUG initialized with app key"}));
}

// The host can set the level only once the SDK is built, and the SDK reads the key as it is built.
TEST_F(StartUpTest, ARefusedBackendOriginIsReportedWhenTheHostTurnsLoggingOn) {
  installHostApp();
  ASSERT_TRUE(root.writeInfoPlist({{"KivoAppKey", kInfoPlistAppKey}, {"KivoApiBaseURL", "http://10.0.0.7:8080"}}));
  LogCapture log;
  KivoAds::shared().setLogLevel(KivoLogLevel::error);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"ERROR Ignoring KivoApiBaseURL \"http://10.0.0.7:8080\": https is "
                                                   "required (http only for 127.0.0.1, ::1 or localhost)"}));
}

TEST_F(StartUpTest, ACrashInsideANetworkStartIsReportedAtTheNextLaunch) {
  installHostApp();
  ASSERT_EQ(startSdk(), KivoErrorPtr());  // receives markers-on for the next launch
  relaunch();

  // This launch writes markers; the first fetch fails (a 2-second wait), the AdMob start never
  // returns, and the process dies there.
  server->faults().add(devserver::Fault{devserver::Endpoint::init, devserver::FaultKind::status, 500, {}, 1});
  platform::adserving::MobileAds::sharedInstance().setStartBehaviour(
      {.ownEntry = {}, .latency = 0s, .neverCompletes = true});
  EXPECT_FALSE(startSdk(30s).has_value());
  EXPECT_TRUE(platform::FileManager::fileExists(markerFile("kivo_crash_sdk_init.flag")));
  relaunch();

  ASSERT_EQ(startSdk(), KivoErrorPtr());
  env.advanceBy(1s);
  auto store = openLocalBackendEvents(root.path());
  ASSERT_TRUE(store.ok());
  auto events = (*store)->recentEvents(10);
  ASSERT_TRUE(events.ok());
  ASSERT_EQ(events->size(), 1u);
  const auto& event = events->at(0);
  EXPECT_EQ(event.eventType, "marker_checkpoint");
  const auto payload = platform::parseJson(event.payloadJson);
  ASSERT_TRUE(payload.ok());
  // Of the start-up markers only the latest is reported: the network step, not the start-up one.
  EXPECT_EQ((*payload)["checkpoint"], "ad_network_init");
  EXPECT_EQ((*payload)["metadata"], R"({"phase":"AdMob:preparing"})");

  // A start-up with markers on leaves none behind: every flag it wrote is deleted after its step.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(markerFile("sdkConfig.json").parent_path())) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"sdkConfig.json"});
}

// A defaults file too deep to read is an unreadable one, as a garbage or a cut one: this launch
// starts without it and leaves a readable file behind.
TEST_F(StartUpTest, ADefaultsFileNestedTooDeepToReadIsReplaced) {
  installHostApp();
  ASSERT_TRUE(platform::FileManager::writeAtomically(
      root.defaultsFile(), platform::testing::nestedArrays(100'000, platform::PropertyListFormat::xml)));
  relaunch();

  ASSERT_EQ(startSdk(), KivoErrorPtr());
  const auto onDisk =
      platform::PropertyListSerialization::decode(*platform::FileManager::contents(root.defaultsFile()));
  ASSERT_TRUE(onDisk);
  ASSERT_TRUE(onDisk->dictionary());
  EXPECT_TRUE(onDisk->dictionary()->contains(KivoApi::kCacheKey));
}

TEST_F(StartUpTest, AnUnconfiguredCoreNeverReachesTheBackend) {
  const std::string notFound =
      "ios-kivo-key.txt file not found. Please ensure the file is included in your project. Download it from "
      "https://console.kivo.io";
  const std::string decryption =
      "Failed to decrypt ios-kivo-key.txt, Please verify your ios-kivo-key.txt file and Kivo App Key at "
      "https://console.kivo.io";
  struct Case {
    std::string name;
    platform::PlistDictionary info;
    std::optional<std::string> file;
    std::string message;
  } cases[] = {
      {"no key", {}, std::nullopt, "KivoAppKey not found in Info.plist"},
      {"no file", {{"KivoAppKey", kInfoPlistAppKey}}, std::nullopt, notFound},
      {"bad file", {{"KivoAppKey", kInfoPlistAppKey}}, "not a sealed text", decryption},
      {"no storeId",
       {{"KivoAppKey", kInfoPlistAppKey}},
       independentSeal(R"({"appKey":"a","platform":"ios"})", kInfoPlistAppKey, {}),
       "loadConfigurationFile: keyNotFound: No value associated with key \"storeId\"."},
  };
  for (const auto& c : cases) {
    platform::testing::TemporaryAppRoot appRoot;
    platform::PlistDictionary info = c.info;
    info.insert_or_assign("KivoApiBaseURL", server->baseUrl());
    ASSERT_TRUE(appRoot.writeInfoPlist(info));
    if (c.file) {
      ASSERT_TRUE(appRoot.writeResource("ios-kivo-key.txt", platform::bytesOf(*c.file)));
    }
    platform::TaskEnvironment::resetProcessState();

    bool calledBeforeReturn = false, called = false;
    KivoErrorPtr received;
    KivoAds::shared().initialized([&](KivoErrorPtr error) {
      called = true;
      received = error;
    });
    calledBeforeReturn = called;
    env.advanceBy(30s);
    EXPECT_FALSE(calledBeforeReturn) << c.name;
    ASSERT_TRUE(called && received) << c.name;
    EXPECT_EQ(received->code(), KivoError::Code::initializationFailed) << c.name;
    EXPECT_EQ(received->message(), c.message) << c.name;
    EXPECT_EQ(requests(devserver::Endpoint::init) + requests(devserver::Endpoint::events), 0) << c.name;
    EXPECT_TRUE(NetworkCallLog::shared().calls().empty()) << c.name;
  }
}

TEST_F(StartUpTest, ASecondCallRepeatsEveryStep) {
  installHostApp();
  int completions = 0;
  KivoAds::shared().initialized([&](KivoErrorPtr error) {
    EXPECT_EQ(error, nullptr);
    ++completions;
  });
  KivoAds::shared().initialized([&](KivoErrorPtr error) {
    EXPECT_EQ(error, nullptr);
    ++completions;
  });
  env.advanceBy(5s);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(requests(devserver::Endpoint::init), 2);
  EXPECT_EQ(NetworkCallLog::shared().callsTo("AdMob").size(), 2u);
}

TEST_F(StartUpTest, BackendDownWithoutACacheFailsAfterTheRetryWaits) {
  installHostApp();
  server->stop();
  std::optional<KivoErrorPtr> result;
  KivoAds::shared().initialized([&](KivoErrorPtr error) { result = error; });
  env.advanceBy(13.9s);  // waits of 2, 4 and 8 seconds
  EXPECT_FALSE(result);
  env.advanceBy(0.1s);
  ASSERT_TRUE(result && *result);
  EXPECT_EQ(*result, KivoError::initializationFailed());
  EXPECT_TRUE(NetworkCallLog::shared().calls().empty());
  EXPECT_FALSE(ready());
}

TEST_F(StartUpTest, BackendDownWithACacheStartsFromTheCachedAppInfo) {
  installHostApp();
  ASSERT_EQ(startSdk(), KivoErrorPtr());
  ASSERT_TRUE(platform::FileManager::removeItem(markerFile("sdkConfig.json")).ok());
  relaunch();
  server->stop();

  ASSERT_EQ(startSdk(), KivoErrorPtr());
  const auto info = publishedAppInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->adUnits.at(0).kivoAdUnitId, "inter-1");
  EXPECT_FALSE(info->sdkConfig);
  EXPECT_TRUE(ready());
  // The cached app info has no SDK configuration, so nothing was saved for the next launch.
  EXPECT_FALSE(platform::FileManager::fileExists(markerFile("sdkConfig.json")));
}

}  // namespace
}  // namespace kivo::testing
