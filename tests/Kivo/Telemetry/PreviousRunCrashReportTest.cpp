#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Telemetry/Internal/AdEventLogger.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/SessionId.h"
#include "Platform/Json/JsonCoding.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "tests/Kivo/Telemetry/FakeKivoApi.h"
#include "tests/Kivo/Telemetry/MarkerFolderFixture.h"
#include "tests/Support/UnorderedJson.h"

namespace kivo {
namespace {

using namespace std::chrono_literals;

using platform::Json;
using C = CrashMarkerCheckpoint;
using M = CheckpointMetadata;
namespace Store = CrashMarkerStore;

// What one reported event says, as the tests look at it.
struct Reported {
  std::string checkpoint;
  double crashTimestamp;
  std::string sessionId;
  bool operator==(const Reported&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Reported& r) {
    return os << r.checkpoint << "@" << r.crashTimestamp << "/" << r.sessionId;
  }
};

class PreviousRunCrashReportTest : public testing::MarkerFolderTest {
 protected:
  void SetUp() override {
    MarkerFolderTest::SetUp();
    platform::TaskEnvironment::resetProcessState();
    AdEventLogger::setShared(std::make_shared<AdEventLogger>(api_, "app-key"));
    env_.runUntilIdle();
  }
  void TearDown() override {
    platform::TaskEnvironment::resetProcessState();
    MarkerFolderTest::TearDown();
  }

  // As the previous process left it: the record, then the blanks of an in-place rewrite over a
  // longer one (none, as earlier versions wrote them).
  void writeMarker(const std::string& name, C checkpoint, double timestamp, std::optional<M> metadata = std::nullopt,
                   std::size_t trailingBlanks = 0) {
    const auto record =
        platform::encodeJson(CrashMarkerInfo{timestamp, checkpoint, std::move(metadata), std::nullopt, "OLD"});
    ASSERT_TRUE(record);
    writeText(name, std::string(record->begin(), record->end()) + std::string(trailingBlanks, ' '));
  }
  void writeFlag(C checkpoint, double timestamp) {
    writeMarker(Store::flagFileName(checkpoint), checkpoint, timestamp);
  }

  // Runs the report; the events of the upload it started, none when it started none. The upload
  // succeeds, so the next report starts from an empty buffer.
  std::optional<std::vector<AdLogEvent>> report() {
    const std::size_t before = api_->uploadCount();
    Store::reportPreviousSessionCrashes();
    env_.runUntilIdle();
    if (api_->uploadCount() == before) return std::nullopt;
    EXPECT_EQ(api_->uploadCount(), before + 1);
    api_->succeed(before);
    env_.runUntilIdle();
    return api_->batch(before);
  }

  static std::vector<Reported> summary(const std::vector<AdLogEvent>& events) {
    std::vector<Reported> reported;
    for (const AdLogEvent& event : events) {
      EXPECT_EQ(event.eventType, AdLogEventType::markerCheckpoint);
      reported.push_back({event.payload["checkpoint"].get<std::string>(), event.payload["crashTimestamp"].get<double>(),
                          event.sessionId});
    }
    return reported;
  }

  static Json metadataOf(const AdLogEvent& event) { return Json::parse(event.payload["metadata"].get<std::string>()); }

  std::shared_ptr<testing::FakeKivoApi> api_ = std::make_shared<testing::FakeKivoApi>();
};

TEST_F(PreviousRunCrashReportTest, ReportsOtherMarkersThenTheLatestStartUpMarkerThenTheAdLoadsAndDeletesThemAll) {
  writeFlag(C::sdkInit, 100);
  writeFlag(C::configFetch, 200);
  writeFlag(C::adNetworkInit, 200);
  writeFlag(C::nativeAd, 50);
  writeFlag(C::adCallback, 300);
  writeText("kivo_crash_ad_tracker.json", R"({"loadingAds":{"u":{"currentPhase":"load","lastUpdate":1767225590}}})");

  const auto events = report();
  ASSERT_TRUE(events);
  EXPECT_EQ(summary(*events), (std::vector<Reported>{{"ad_callback", 300, "OLD"},
                                                     {"native_ad", 50, "OLD"},
                                                     {"config_fetch", 200, "OLD"},
                                                     {"ad_load_crash", 1767225590, currentSessionId()}}));
  EXPECT_TRUE(std::filesystem::is_empty(folder()));
}

TEST_F(PreviousRunCrashReportTest, OnlyTheLatestStartUpMarkerIsReportedAndTiesGoToTheEarlierStep) {
  struct Case {
    const char* name;
    std::vector<std::pair<C, double>> flags;
    std::vector<Reported> reported;
  };
  const std::vector<Case> cases = {
      {"a single one", {{C::adNetworkInit, 100}}, {{"ad_network_init", 100, "OLD"}}},
      {"the latest of three",
       {{C::sdkInit, 100}, {C::configFetch, 300}, {C::adNetworkInit, 200}},
       {{"config_fetch", 300, "OLD"}}},
      {"a tie", {{C::sdkInit, 200}, {C::adNetworkInit, 200}}, {{"sdk_init", 200, "OLD"}}},
      {"none among others",
       {{C::adUnitsResync, 10}, {C::adShowCrash, 5}},
       {{"ad_units_resync", 10, "OLD"}, {"ad_show_crash", 5, "OLD"}}},
  };
  for (const Case& c : cases) {
    for (const auto& [checkpoint, timestamp] : c.flags) writeFlag(checkpoint, timestamp);
    const auto events = report();
    ASSERT_TRUE(events) << c.name;
    EXPECT_EQ(summary(*events), c.reported) << c.name;
    EXPECT_TRUE(std::filesystem::is_empty(folder())) << c.name;
  }
}

TEST_F(PreviousRunCrashReportTest, TheFileNameDecidesTheStepWhileTheContentMakesThePayload) {
  writeMarker("kivo_crash_config_fetch.flag", C::adCallback, 300, M{M::AdCallback{{"onAdClicked", "u", std::nullopt}}});
  writeFlag(C::sdkInit, 100);
  const auto events = report();
  ASSERT_TRUE(events);
  EXPECT_EQ(summary(*events), (std::vector<Reported>{{"ad_callback", 300, "OLD"}}))
      << "counted as a start-up marker, so the earlier sdk_init one is dropped";
  EXPECT_EQ(testing::unordered(metadataOf(events->at(0))),
            testing::unorderedText(R"({"phase":"onAdClicked","unitId":"u"})"));
}

TEST_F(PreviousRunCrashReportTest, UnreadableFlagFilesAreDeletedUnreportedAndAnAdLoadFlagIsReportedLikeAnyOther) {
  writeText("kivo_crash_native_ad.flag", "garbage");
  writeText("kivo_crash_sdk_init.flag", R"({"timestamp":1,"checkpoint":"sdk_init"})");
  writeFlag(C::adLoadCrash, 42);
  const auto events = report();
  ASSERT_TRUE(events);
  EXPECT_EQ(summary(*events), (std::vector<Reported>{{"ad_load_crash", 42, "OLD"}}));
  EXPECT_TRUE(std::filesystem::is_empty(folder()));
}

// A marker rewritten in place ends in the blanks that covered a longer one; a flag file that holds
// blanks only, or nothing, holds no marker and goes like any unreadable one.
TEST_F(PreviousRunCrashReportTest, RecordsEndingInBlanksAreReportedAndBlankFilesAreDeletedUnreported) {
  writeMarker("kivo_crash_native_ad.flag", C::nativeAd, 70, M{M::NativeAd{{"renderAd", "u", std::nullopt}}}, 40);
  writeText("kivo_crash_ad_callback.flag", std::string(120, ' '));
  writeText("kivo_crash_ad_show_crash.flag", "");
  const auto events = report();
  ASSERT_TRUE(events);
  EXPECT_EQ(summary(*events), (std::vector<Reported>{{"native_ad", 70, "OLD"}}));
  EXPECT_TRUE(std::filesystem::is_empty(folder()));
  EXPECT_FALSE(report());
}

TEST_F(PreviousRunCrashReportTest, NothingToReportStartsNoUploadButStillClearsTheTracker) {
  struct Case {
    const char* name;
    std::optional<std::string> tracker;
  };
  for (const Case& c : {Case{"an empty folder", std::nullopt}, Case{"no loads", R"({"loadingAds":{}})"},
                        Case{"an unreadable tracker", R"({"loadingAds":{"u":{}}})"}}) {
    if (c.tracker) writeText("kivo_crash_ad_tracker.json", *c.tracker);
    writeText("kivo_lifecycle.json", R"({"timestamp":1767225599,"state":"background"})");
    EXPECT_FALSE(report()) << c.name;
    EXPECT_FALSE(exists("kivo_crash_ad_tracker.json")) << c.name;
    EXPECT_FALSE(exists("kivo_lifecycle.json")) << c.name;
  }
}

TEST_F(PreviousRunCrashReportTest, AnUnfinishedLoadIsReportedWithTheContextOfTheLastLifecycleChange) {
  struct Case {
    const char* name;
    std::optional<std::string> lifecycle;
    std::optional<std::string> context;  // none: no report at all
  };
  auto background = [](double secondsAgo) {
    return R"({"state":"background","timestamp":)" + std::to_string(kNow - secondsAgo) + "}";
  };
  const std::vector<Case> cases = {
      {"no lifecycle file", std::nullopt, "foreground"},
      {"an unreadable lifecycle file", "{}", "foreground"},
      {"foreground long ago", R"({"state":"foreground","timestamp":1767220000})", "foreground"},
      {"background 4.999 s ago", background(4.999), "background_immediate"},
      {"background 5 s ago", background(5), "background_uncertain"},
      {"background 60 s ago", background(60), "background_uncertain"},
      {"background 60.001 s ago", background(60.001), std::nullopt},
      {"background in the future", background(-30), "background_immediate"},
  };
  for (const Case& c : cases) {
    writeText(
        "kivo_crash_ad_tracker.json",
        R"({"loadingAds":{"unit-1":{"currentPhase":"loader_init","lastUpdate":1767225598.5,"adNetwork":"AdMob"}}})");
    if (c.lifecycle) writeText("kivo_lifecycle.json", *c.lifecycle);
    const auto events = report();
    EXPECT_FALSE(exists("kivo_crash_ad_tracker.json")) << c.name;
    EXPECT_FALSE(exists("kivo_lifecycle.json")) << c.name;
    if (!c.context) {
      EXPECT_FALSE(events) << c.name;
      continue;
    }
    ASSERT_TRUE(events) << c.name;
    ASSERT_EQ(events->size(), 1u) << c.name;
    const AdLogEvent& event = events->front();
    EXPECT_EQ(summary(*events), (std::vector<Reported>{{"ad_load_crash", 1767225598.5, currentSessionId()}})) << c.name;
    EXPECT_EQ(testing::unordered(metadataOf(event)),
              testing::unordered(
                  Json{{"phase", "loader_init"}, {"unitId", "unit-1"}, {"context", *c.context}, {"adAge", 1.5}}))
        << c.name;
    const bool readableLifecycle = c.lifecycle && *c.lifecycle != "{}";
    EXPECT_EQ(event.payload.contains("lastLifecycleState"), readableLifecycle) << c.name;
  }
}

TEST_F(PreviousRunCrashReportTest, ALaterStartInTheSameProcessReportsWhatThisProcessLeftSoFar) {
  Store::setMarkerCheckpointsEnabled(true);
  Store::recordCheckpoint(C::adNetworkInit, M{M::AdNetworkInit{"start"}});
  Store::updateAdLoadPhase("unit-7", "sync");
  env_.advanceBy(2s);
  const auto events = report();
  ASSERT_TRUE(events);
  EXPECT_EQ(summary(*events), (std::vector<Reported>{{"ad_network_init", kNow, currentSessionId()},
                                                     {"ad_load_crash", kNow, currentSessionId()}}));
  EXPECT_EQ(metadataOf(events->at(1))["adAge"], 2.0);
  EXPECT_TRUE(std::filesystem::is_empty(folder()));
  EXPECT_FALSE(report());

  // The process's next marker of that step makes its file anew.
  Store::recordCheckpoint(C::adNetworkInit, M{M::AdNetworkInit{"AdMob:privacy"}});
  EXPECT_EQ(Store::readMarker(file("kivo_crash_ad_network_init.flag"))->metadata,
            (M{M::AdNetworkInit{"AdMob:privacy"}}));
}

}  // namespace
}  // namespace kivo
