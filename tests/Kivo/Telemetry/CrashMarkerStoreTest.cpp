#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Kivo/Telemetry/Internal/AppLifecycleObserver.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Kivo/Values/Internal/SessionId.h"
#include "Platform/Foundation/AppDataRoot.h"
#include "Platform/Runtime/Application.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "tests/Kivo/Telemetry/MarkerFolderFixture.h"
#include "tests/Support/UnorderedJson.h"

namespace kivo {
namespace {

using namespace std::chrono_literals;

using platform::Json;
using C = CrashMarkerCheckpoint;
using M = CheckpointMetadata;
namespace Store = CrashMarkerStore;

KivoAdInfo adInfo(KivoAdFormat format, std::string unitId, std::optional<double> latency,
                  std::optional<std::string> network) {
  return KivoAdInfoInternal::make(format, std::move(unitId), latency, std::move(network));
}

class CrashMarkerStoreTest : public testing::MarkerFolderTest {
 protected:
  std::filesystem::path location(const std::string& name) { return *Store::markerFileURL(name); }
};

TEST_F(CrashMarkerStoreTest, LocationsAreInTheMarkerFolderWhichTheyCreate) {
  EXPECT_FALSE(std::filesystem::exists(folder()));
  EXPECT_EQ(Store::markerFileURL("sdkConfig.json"), file("sdkConfig.json"));
  EXPECT_TRUE(std::filesystem::is_directory(folder()));
  EXPECT_EQ(Store::flagFileName(C::adUnitsResync), "kivo_crash_ad_units_resync.flag");
  EXPECT_EQ(Store::flagFileName(C::adLoadCrash), "kivo_crash_ad_load_crash.flag");
}

// Removals run whatever the switch says and whoever wrote the file: an earlier process's flag goes
// with the first removal that names it.
TEST_F(CrashMarkerStoreTest, WithTheSwitchOffRecordingsTouchNoFileWhileRemovalsStillRun) {
  ASSERT_FALSE(Store::markerCheckpointsEnabled());
  platform::Application::shared().setState(platform::ApplicationState::background);
  Store::recordCheckpoint(C::sdkInit, std::nullopt);
  Store::recordAdCallbackCheckpoint("onAdClicked", adInfo(KivoAdFormat::banner, "u", 1, "AdMob"));
  Store::beginAdShowCheckpoint(adInfo(KivoAdFormat::interstitial, "u", 1, std::nullopt));
  Store::completeAdLoad("u");
  AppLifecycleObserver::shared();
  platform::Application::shared().setState(platform::ApplicationState::active);
  platform::Application::shared().setState(platform::ApplicationState::background);
  // Finding nothing is no failure.
  Store::endAdShowCheckpoint();
  Store::removeFlagFile(C::adCallback);
  EXPECT_TRUE(cachesEntries().empty());

  for (const char* name : {"kivo_crash_ad_show_crash.flag", "kivo_crash_sdk_init.flag", "kivo_crash_ad_tracker.json",
                           "kivo_lifecycle.json"}) {
    writeText(name, "{}");
  }
  Store::endAdShowCheckpoint();
  Store::removeFlagFile("kivo_crash_sdk_init.flag");
  Store::clearAdLoadTracking();
  EXPECT_TRUE(std::filesystem::is_empty(folder()));
  Store::clearAdLoadTracking();
}

TEST_F(CrashMarkerStoreTest, ARecordingHoldsTheTimeTheSessionTheMetadataAndTheLifecycleFile) {
  Store::setMarkerCheckpointsEnabled(true);
  writeText("kivo_lifecycle.json", R"({"timestamp": 1767225590.5, "state": "background"})");
  env_.advanceBy(2.25s);
  const M metadata{M::ConfigFetch{{StageResult::failure, CacheStageResult::load(StageResult::inProgress)}}};
  Store::recordCheckpoint(C::configFetch, metadata);

  const auto marker = Store::readMarker(file("kivo_crash_config_fetch.flag"));
  ASSERT_TRUE(marker);
  EXPECT_EQ(*marker, (CrashMarkerInfo{kNow + 2.25, C::configFetch, metadata,
                                      AppLifecycleEvent{1767225590.5, AppState::background}, currentSessionId()}));
}

TEST_F(CrashMarkerStoreTest, AMarkerRecordedWithoutALifecycleFileHasNoLifecycleKey) {
  Store::setMarkerCheckpointsEnabled(true);
  writeText("kivo_lifecycle.json", "not json");  // unreadable counts as missing
  Store::recordCheckpoint(C::sdkInit, std::nullopt);
  const auto json = readJson("kivo_crash_sdk_init.flag");
  ASSERT_TRUE(json);
  EXPECT_EQ(
      testing::unordered(*json),
      testing::unordered(Json{{"timestamp", kNow}, {"checkpoint", "sdk_init"}, {"sessionId", currentSessionId()}}));
}

TEST_F(CrashMarkerStoreTest, CallbackAndShowMarkersCarryWhatTheAdInfoHas) {
  Store::setMarkerCheckpointsEnabled(true);
  struct Case {
    const char* name;
    std::function<void()> record;
    const char* flag;
    const char* metadata;
  };
  const std::vector<Case> cases = {
      {"callback without ad info", [] { Store::recordAdCallbackCheckpoint("onAdClicked", std::nullopt); },
       "kivo_crash_ad_callback.flag", R"({"type":"adCallback","adCallback":{"phase":"onAdClicked"}})"},
      {"callback with full ad info",
       [] { Store::recordAdCallbackCheckpoint("onShown", adInfo(KivoAdFormat::rewarded, "unit-1", 12.5, "AdMob")); },
       "kivo_crash_ad_callback.flag",
       R"({"type":"adCallback","adCallback":{"phase":"onShown","adUnitId":"unit-1","adNetwork":"AdMob"}})"},
      {"callback with an ad info without network",
       [] { Store::recordAdCallbackCheckpoint("onDismiss", adInfo(KivoAdFormat::banner, "unit-2", 3, std::nullopt)); },
       "kivo_crash_ad_callback.flag",
       R"({"type":"adCallback","adCallback":{"phase":"onDismiss","adUnitId":"unit-2"}})"},
      {"show of a rewarded ad", [] { Store::beginAdShowCheckpoint(adInfo(KivoAdFormat::rewarded, "r", 350, "Meta")); },
       "kivo_crash_ad_show_crash.flag",
       R"({"type":"adShowCrash","adShowCrash":{"adFormat":"rewarded_video","adUnitId":"r","latency":350.0,"adNetwork":"Meta"}})"},
      {"show of a light popup without latency",
       [] { Store::beginAdShowCheckpoint(adInfo(KivoAdFormat::lightPopup, "p", std::nullopt, std::nullopt)); },
       "kivo_crash_ad_show_crash.flag",
       R"({"type":"adShowCrash","adShowCrash":{"adFormat":"light_poup","adUnitId":"p"}})"},
      {"show of an app-open ad",
       [] { Store::beginAdShowCheckpoint(adInfo(KivoAdFormat::appOpen, "o", 1, std::nullopt)); },
       "kivo_crash_ad_show_crash.flag",
       R"({"type":"adShowCrash","adShowCrash":{"adFormat":"app_open","adUnitId":"o","latency":1.0}})"},
  };
  for (const Case& c : cases) {
    c.record();
    const auto json = readJson(c.flag);
    ASSERT_TRUE(json) << c.name;
    EXPECT_EQ(testing::unordered((*json)["metadata"]), testing::unorderedText(c.metadata)) << c.name;
    std::filesystem::remove(file(c.flag));
  }
}

TEST_F(CrashMarkerStoreTest, RecordingACheckpointTwiceKeepsOneFileWithTheSecondMarker) {
  Store::setMarkerCheckpointsEnabled(true);
  Store::recordCheckpoint(C::adNetworkInit, M{M::AdNetworkInit{"start"}});
  env_.advanceBy(1s);
  Store::recordCheckpoint(C::adNetworkInit, M{M::AdNetworkInit{"InMobi:privacy"}});
  auto marker = Store::readMarker(file("kivo_crash_ad_network_init.flag"));
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->metadata, (M{M::AdNetworkInit{"InMobi:privacy"}}));
  EXPECT_EQ(marker->timestamp, kNow + 1);
  EXPECT_EQ(cachesEntries(),
            (std::set<std::string>{"KivoMarkersCache", "KivoMarkersCache/kivo_crash_ad_network_init.flag"}));

  // The first step's removal takes the second step's marker with it.
  Store::removeFlagFile("kivo_crash_ad_network_init.flag");
  EXPECT_FALSE(exists("kivo_crash_ad_network_init.flag"));
}

// While it exists a marker file is rewritten in place, whatever lengths its records have; a removal
// deletes it, and the next marker makes it anew. The next launch reads each record whole.
TEST_F(CrashMarkerStoreTest, AMarkerFileIsRewrittenInPlaceUntilARemovalDeletesIt) {
  Store::setMarkerCheckpointsEnabled(true);
  const auto inode = [&] {
    struct stat info {};
    return ::stat(file("kivo_crash_ad_network_init.flag").c_str(), &info) == 0 ? info.st_ino : ino_t{0};
  };
  const auto text = [&] {
    const auto bytes = platform::FileManager::contents(file("kivo_crash_ad_network_init.flag"));
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(missing)");
  };
  Store::recordCheckpoint(C::adNetworkInit, M{M::AdNetworkInit{"a rather long phase of a network step"}});
  const ino_t first = inode();
  Store::recordCheckpoint(C::adNetworkInit, M{M::AdNetworkInit{"short"}});
  EXPECT_EQ(Store::readMarker(file("kivo_crash_ad_network_init.flag"))->metadata, (M{M::AdNetworkInit{"short"}}));
  EXPECT_TRUE(text().ends_with("}" + std::string(32, ' '))) << text();
  EXPECT_EQ(inode(), first);

  Store::removeFlagFile(C::adNetworkInit);
  EXPECT_TRUE(std::filesystem::is_empty(folder()));
  Store::recordCheckpoint(C::adNetworkInit, M{M::AdNetworkInit{"again"}});
  EXPECT_EQ(Store::readMarker(file("kivo_crash_ad_network_init.flag"))->metadata, (M{M::AdNetworkInit{"again"}}));
  EXPECT_TRUE(text().ends_with("}")) << "a new file holds no padding: " << text();

  // Taken away behind the store's back, folder and all: the next marker makes them anew.
  std::filesystem::remove_all(folder());
  Store::recordCheckpoint(C::adNetworkInit, M{M::AdNetworkInit{"after the folder went"}});
  ASSERT_TRUE(Store::readMarker(file("kivo_crash_ad_network_init.flag")));
  EXPECT_EQ(Store::readMarker(file("kivo_crash_ad_network_init.flag"))->metadata,
            (M{M::AdNetworkInit{"after the folder went"}}));
}

// A marker recorded over what an earlier process (or an earlier version, which replaced files
// whole) left there covers all of it.
TEST_F(CrashMarkerStoreTest, ARecordingOverAnEarlierFileCoversAllOfIt) {
  Store::setMarkerCheckpointsEnabled(true);
  writeText("kivo_crash_sdk_init.flag",
            R"({"timestamp":1,"checkpoint":"sdk_init","sessionId":")" + std::string(300, 'S') + R"("})");
  Store::recordCheckpoint(C::sdkInit, std::nullopt);
  const auto marker = Store::readMarker(file("kivo_crash_sdk_init.flag"));
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->sessionId, currentSessionId());
}

TEST_F(CrashMarkerStoreTest, AMarkerThatCannotBeEncodedLeavesTheEarlierFile) {
  const CrashMarkerInfo first{100, C::nativeAd, M{M::NativeAd{{"bindViews", "u", std::nullopt}}}, std::nullopt, "S"};
  Store::writeMarker(first, location("kivo_crash_native_ad.flag"));
  CrashMarkerInfo broken = first;
  broken.timestamp = std::nan("");
  Store::writeMarker(broken, location("kivo_crash_native_ad.flag"));
  EXPECT_EQ(Store::readMarker(file("kivo_crash_native_ad.flag")), first);
  EXPECT_EQ(cachesEntries().size(), 2u) << "no temporary file left behind";
}

TEST_F(CrashMarkerStoreTest, MissingUnreadableOrUndecodableFilesReadAsNone) {
  struct Case {
    const char* name;
    std::function<bool(const std::filesystem::path&)> readsSomething;
    const char* valid;
  };
  const std::vector<Case> readers = {
      {"marker", [](const auto& at) { return Store::readMarker(at).has_value(); },
       R"({"timestamp":1,"checkpoint":"ad_load_crash","sessionId":"S"})"},
      {"lifecycle", [](const auto& at) { return Store::readLifecycleEvent(at).has_value(); },
       R"({"timestamp":1,"state":"foreground"})"},
      {"tracker", [](const auto& at) { return Store::readAdLoadTracker(at).has_value(); }, R"({"loadingAds":{}})"},
      {"sdk config", [](const auto& at) { return Store::readSdkConfig(at).has_value(); },
       R"({"enableMarkerCheckpoints":false})"},
  };
  for (const Case& reader : readers) {
    const auto at = location("file.json");
    EXPECT_FALSE(reader.readsSomething(at)) << reader.name << ": missing";
    for (const char* text : {"", "garbage", "[]", "{}",
                             R"({"timestamp":"1","state":"background","sessionId":"S",)"
                             R"("checkpoint":"sdk_init","loadingAds":[],"enableMarkerCheckpoints":1})"}) {
      writeText("file.json", text);
      EXPECT_FALSE(reader.readsSomething(at)) << reader.name << ": " << text;
    }
    writeText("file.json", reader.valid);
    EXPECT_TRUE(reader.readsSomething(at)) << reader.name;
    std::filesystem::remove(at);
    std::filesystem::create_directory(at);
    EXPECT_FALSE(reader.readsSomething(at)) << reader.name << ": a directory";
    std::filesystem::remove(at);
  }
}

TEST_F(CrashMarkerStoreTest, SdkConfigIsWrittenAndReadBack) {
  const auto at = location("sdkConfig.json");
  Store::writeSdkConfig(true, at);
  EXPECT_EQ(testing::unordered(*readJson("sdkConfig.json")),
            testing::unordered(Json{{"enableMarkerCheckpoints", true}}));
  EXPECT_EQ(Store::readSdkConfig(at), SdkConfig{true});
  Store::writeSdkConfig(false, at);
  EXPECT_EQ(Store::readSdkConfig(at), SdkConfig{false});

  // The same again leaves the file as it is (every write renames a new inode into place); a file
  // that does not read back is replaced.
  const auto inode = [&] {
    struct stat info {};
    return ::stat(at.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
  };
  const ino_t written = inode();
  Store::writeSdkConfig(false, at);
  EXPECT_EQ(inode(), written);
  writeText("sdkConfig.json", "{");
  Store::writeSdkConfig(false, at);
  EXPECT_EQ(Store::readSdkConfig(at), SdkConfig{false});
  EXPECT_FALSE(Store::markerCheckpointsEnabled()) << "writing the file never changes this process's switch";
}

TEST_F(CrashMarkerStoreTest, PhaseUpdatesReplaceTheUnitsEntryAndKeepItsNetwork) {
  writeText("kivo_crash_ad_tracker.json",
            R"({"loadingAds":{"u":{"currentPhase":"start","lastUpdate":1,"adNetwork":"AdMob"}}})");
  Store::updateAdLoadPhase("u", "sync");
  env_.advanceBy(0.5s);
  Store::updateAdLoadPhase("other", "start");
  env_.advanceBy(0.5s);
  Store::updateAdLoadPhase("u", "loader_init");

  const auto tracker = Store::readAdLoadTracker(file("kivo_crash_ad_tracker.json"));
  ASSERT_TRUE(tracker);
  EXPECT_EQ(tracker->loadingAds, (platform::JsonMembers<AdLoadTracker::LoadInfo>{
                                     {"u", {"loader_init", kNow + 1, "AdMob"}}, {"other", {"start", kNow + 0.5, {}}}}));
}

TEST_F(CrashMarkerStoreTest, APhaseUpdateReplacesAnUnreadableTracker) {
  writeText("kivo_crash_ad_tracker.json", R"({"loadingAds":{"u":{"currentPhase":7}}})");
  Store::updateAdLoadPhase("v", "load");
  EXPECT_EQ(Store::readAdLoadTracker(file("kivo_crash_ad_tracker.json")),
            (AdLoadTracker{{{"v", {"load", kNow, std::nullopt}}}}));
}

TEST_F(CrashMarkerStoreTest, CompletingALoad) {
  const std::string lifecycle = R"({"timestamp":5,"state":"background"})";
  const std::string two =
      R"({"loadingAds":{"a":{"currentPhase":"load","lastUpdate":1},"b":{"currentPhase":"sync","lastUpdate":2}}})";
  const std::string onlyB = R"({"loadingAds":{"b":{"currentPhase":"sync","lastUpdate":2}}})";
  struct Case {
    const char* name;
    bool enabled;
    std::optional<std::string> tracker;
    const char* unit;
    std::optional<std::string> trackerAfter;  // parsed and compared; none: deleted
    bool lifecycleStays;
  };
  const std::vector<Case> cases = {
      {"one of two entries", true, two, "a", onlyB, true},
      {"the last entry", true, onlyB, "b", std::nullopt, false},
      {"a unit without entry", true, onlyB, "x", onlyB, true},
      {"a tracker without entries", true, std::string(R"({"loadingAds":{}})"), "x", std::nullopt, false},
      {"no tracker", true, std::nullopt, "a", std::nullopt, true},
      {"an unreadable tracker", true, std::string(R"({"loadingAds":[]})"), "a", std::string(R"({"loadingAds":[]})"),
       true},
      {"the switch off", false, onlyB, "b", onlyB, true},
  };
  for (const Case& c : cases) {
    Store::setMarkerCheckpointsEnabled(c.enabled);
    writeText("kivo_lifecycle.json", lifecycle);
    if (c.tracker) writeText("kivo_crash_ad_tracker.json", *c.tracker);
    Store::completeAdLoad(c.unit);
    const auto after = readJson("kivo_crash_ad_tracker.json");
    if (c.trackerAfter) {
      ASSERT_TRUE(after) << c.name;
      EXPECT_EQ(testing::unordered(*after), testing::unorderedText(*c.trackerAfter)) << c.name;
    } else {
      EXPECT_FALSE(exists("kivo_crash_ad_tracker.json")) << c.name;
    }
    EXPECT_EQ(exists("kivo_lifecycle.json"), c.lifecycleStays) << c.name;
    std::filesystem::remove(file("kivo_crash_ad_tracker.json"));
  }
}

TEST(CrashMarkerStoreWithoutCachesTest, NoCachesDirectoryMeansNoLocationAndSilentOperations) {
  ASSERT_FALSE(platform::AppDataRoot::path());
  platform::TaskEnvironment env;
  platform::TaskEnvironment::resetProcessState();
  Store::setMarkerCheckpointsEnabled(true);
  EXPECT_EQ(Store::markerFileURL("kivo_lifecycle.json"), std::nullopt);
  Store::recordCheckpoint(C::sdkInit, std::nullopt);
  Store::recordAdCallbackCheckpoint("onAdClicked", std::nullopt);
  Store::updateAdLoadPhase("u", "start");
  Store::completeAdLoad("u");
  Store::endAdShowCheckpoint();
  Store::clearAdLoadTracking();
  platform::TaskEnvironment::resetProcessState();
}

// Real threads: each read-modify-write of the tracker is one task of the file queue, so concurrent
// updates lose nothing.
TEST(CrashMarkerStoreConcurrencyTest, ConcurrentPhaseUpdatesLoseNoEntry) {
  platform::testing::TemporaryAppRoot root;
  constexpr int kThreads = 4, kUnitsEach = 8;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kUnitsEach; ++i) {
        Store::updateAdLoadPhase("unit-" + std::to_string(t) + "-" + std::to_string(i), "start");
      }
    });
  }
  for (auto& thread : threads) thread.join();
  const auto tracker = Store::readAdLoadTracker(*Store::markerFileURL("kivo_crash_ad_tracker.json"));
  ASSERT_TRUE(tracker);
  EXPECT_EQ(tracker->loadingAds.size(), std::size_t{kThreads * kUnitsEach});
}

}  // namespace
}  // namespace kivo
