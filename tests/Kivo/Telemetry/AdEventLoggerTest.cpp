#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Kivo/Telemetry/Internal/AdEventLogger.h"
#include "Kivo/Telemetry/Internal/EventBacklog.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Kivo/Values/Internal/SessionId.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Json/JsonSerialization.h"
#include "Platform/Runtime/Application.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "tests/Kivo/Telemetry/FakeKivoApi.h"
#include "tests/Support/IndependentSeal.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/UnorderedJson.h"

namespace kivo {
namespace {

using namespace std::chrono_literals;

using platform::Json;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Eq;
using ::testing::StartsWith;
using Ids = std::vector<std::string>;

constexpr const char* kAppKey = "app-key";
constexpr const char* kBacklogKey = "kivo_saved_ad_events";

KivoAdInfo adInfo(KivoAdFormat format, std::string unitId, std::optional<double> latency = std::nullopt,
                  std::optional<std::string> network = std::nullopt) {
  return KivoAdInfoInternal::make(format, std::move(unitId), latency, std::move(network));
}

class TestAdResError final : public AdResError {
 public:
  long errorCode() const override { return 3; }
  std::string message() const override { return "No fill."; }
};

TEST(AdEventPayloadTest, HoldsTheAdInfosKeysAndTheErrorsWhenGiven) {
  struct Case {
    const char* name;
    KivoAdInfo info;
    AdResErrorPtr error;
    Json payload;
  };
  const std::vector<Case> cases = {
      {"request", adInfo(KivoAdFormat::banner, "b"), nullptr, Json{{"adFormat", "banner"}, {"adUnitId", "b"}}},
      {"rewarded response", adInfo(KivoAdFormat::rewarded, "r", 812.5, "AdMob"), nullptr,
       Json{{"adFormat", "rewarded_video"}, {"adUnitId", "r"}, {"adNetwork", "AdMob"}, {"latency", 812.5}}},
      {"app-open click", adInfo(KivoAdFormat::appOpen, "o", 3.0), nullptr,
       Json{{"adFormat", "app_open"}, {"adUnitId", "o"}, {"latency", 3.0}}},
      {"light popup", adInfo(KivoAdFormat::lightPopup, "l"), nullptr,
       Json{{"adFormat", "light_poup"}, {"adUnitId", "l"}}},
      {"response error", adInfo(KivoAdFormat::mrec, "m"), std::make_shared<TestAdResError>(),
       Json{{"adFormat", "mrec"}, {"adUnitId", "m"}, {"code", 3}, {"message", "No fill."}}},
  };
  for (const Case& c : cases) {
    const Json payload = AdEventLogger::makeEventPayload(c.info, c.error);
    EXPECT_EQ(testing::unordered(payload), testing::unordered(c.payload)) << c.name;
    if (c.error) {
      EXPECT_TRUE(payload["code"].is_number_integer()) << c.name;
    }
  }
}

class AdEventLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override { startProcess(); }
  void TearDown() override { platform::TaskEnvironment::resetProcessState(); }

  // As a new process: no shared logger; error lines are written.
  static void startProcess() {
    platform::TaskEnvironment::resetProcessState();
    KivoLogger::setCurrentLevel(KivoLogLevel::error);
  }

  void startLogger() {
    AdEventLogger::setShared(std::make_shared<AdEventLogger>(api_, kAppKey));
    env_.runUntilIdle();
  }

  // Events for units "<prefix>0", "<prefix>1", ..., each handed over at once.
  void logEvents(int count, const std::string& prefix = "unit-") {
    for (int i = 0; i < count; ++i) {
      AdEventLogger::logAdEvent(AdLogEventType::adRequest, adInfo(KivoAdFormat::banner, prefix + std::to_string(i)));
    }
    env_.runUntilIdle();
  }

  bool timersScheduled() const { return env_.pendingTimerCount() > 0; }

  static std::optional<std::string> storedBacklog() { return platform::UserDefaults::standard()->string(kBacklogKey); }

  // The ids of the stored backlog; none when nothing is stored.
  static std::optional<Ids> backlogIds() {
    auto text = storedBacklog();
    if (!text) return std::nullopt;
    auto bytes = KivoCrypto::decryptBase64(*text, kAppKey);
    if (!bytes) return Ids{"<cannot decrypt>"};
    const platform::Result<Json> elements = platform::parseJson(*bytes);
    if (!elements) return Ids{"<not JSON>"};
    Ids ids;
    for (const Json& element : *elements) ids.push_back(element["eventId"].get<std::string>());
    return ids;
  }

  static void storeBacklog(const std::string& text) {
    ASSERT_TRUE(platform::UserDefaults::standard()->set(kBacklogKey, text));
  }

  static std::vector<std::string> unitsOf(const std::vector<AdLogEvent>& events) {
    std::vector<std::string> units;
    for (const AdLogEvent& event : events) units.push_back(event.payload.value("adUnitId", "?"));
    return units;
  }

  static Ids concat(Ids a, const Ids& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  platform::TaskEnvironment env_;
  platform::testing::TemporaryAppRoot root_;
  std::shared_ptr<testing::FakeKivoApi> api_ = std::make_shared<testing::FakeKivoApi>();
};

TEST_F(AdEventLoggerTest, NineteenEventsWaitForTheFlushTimerWhichUploadsThemInOrder) {
  startLogger();
  logEvents(19);
  env_.advanceBy(4.9s);
  EXPECT_EQ(api_->uploadCount(), 0u);
  env_.advanceBy(0.1s);
  ASSERT_EQ(api_->uploadCount(), 1u) << "one flush timer, however many events started it";
  const auto batch = api_->batch(0);
  ASSERT_EQ(batch.size(), 19u);
  EXPECT_EQ(unitsOf(batch).front(), "unit-0");
  EXPECT_EQ(unitsOf(batch).back(), "unit-18");
  EXPECT_EQ(batch[0].sessionId, currentSessionId());
  EXPECT_EQ(batch[0].eventType, AdLogEventType::adRequest);
}

TEST_F(AdEventLoggerTest, TheTwentiethEventUploadsAtOnceAndStopsBothTimers) {
  startLogger();
  logEvents(20);
  ASSERT_EQ(api_->uploadCount(), 1u);
  EXPECT_EQ(api_->batch(0).size(), 20u);
  EXPECT_FALSE(timersScheduled());
  env_.advanceBy(30s);
  EXPECT_EQ(api_->uploadCount(), 1u);
}

TEST_F(AdEventLoggerTest, EventsLessThanASecondApartPostponeTheBacklogWrite) {
  startLogger();
  logEvents(1, "a");
  env_.advanceBy(0.9s);
  logEvents(1, "b");
  env_.advanceBy(0.9s);
  EXPECT_FALSE(storedBacklog());
  env_.advanceBy(0.1s);
  EXPECT_EQ(backlogIds()->size(), 2u);
}

TEST_F(AdEventLoggerTest, AFailedUploadKeepsEveryRecordInMemoryAndOnDisk) {
  startLogger();
  logEvents(3, "early-");
  env_.advanceBy(5s);
  ASSERT_EQ(api_->uploadCount(), 1u);
  logEvents(2, "late-");
  env_.advanceBy(1s);  // the save timer writes all five while the upload is still out
  ASSERT_EQ(backlogIds()->size(), 5u);

  kivo::testing::LogCapture log;
  api_->fail(0, platform::NSError::make("NSURLErrorDomain", -1009, "The Internet connection appears to be offline."));
  env_.runUntilIdle();
  EXPECT_THAT(log.lines(),
              Contains("ERROR ❌ 이벤트 전송 실패, 디스크에 저장: The Internet connection appears to be offline."));
  // The failed batch and the records that came during the upload: none of them leaves the disk.
  auto expected = api_->eventIds(0);
  const auto stored = backlogIds();
  ASSERT_TRUE(stored);
  for (const auto& id : *stored) {
    if (std::find(expected.begin(), expected.end(), id) == expected.end()) expected.push_back(id);
  }
  EXPECT_EQ(backlogIds()->size(), 5u);
  EXPECT_EQ(backlogIds(), expected);

  env_.advanceBy(4s);
  ASSERT_EQ(api_->uploadCount(), 2u);
  EXPECT_EQ(unitsOf(api_->batch(1)), (std::vector<std::string>{"early-0", "early-1", "early-2", "late-0", "late-1"}));
}

TEST_F(AdEventLoggerTest, ASuccessDuringWhichTwoEventsArrivedLeavesExactlyThoseTwo) {
  startLogger();
  logEvents(3, "sent-");
  env_.advanceBy(5s);
  logEvents(2, "new-");
  api_->succeed(0);
  env_.runUntilIdle();
  ASSERT_TRUE(backlogIds());
  EXPECT_EQ(backlogIds()->size(), 2u);
  EXPECT_TRUE(timersScheduled());

  env_.advanceBy(5s);
  ASSERT_EQ(api_->uploadCount(), 2u);
  EXPECT_EQ(unitsOf(api_->batch(1)), (std::vector<std::string>{"new-0", "new-1"}));
  EXPECT_EQ(backlogIds(), api_->eventIds(1));
}

TEST_F(AdEventLoggerTest, ASuccessThatEmptiesTheBufferRemovesTheBacklogAndStopsTheTimers) {
  startLogger();
  logEvents(3);
  env_.advanceBy(5s);
  ASSERT_TRUE(storedBacklog());
  api_->succeed(0);
  env_.runUntilIdle();
  EXPECT_FALSE(storedBacklog());
  EXPECT_FALSE(timersScheduled());
  env_.advanceBy(30s);
  EXPECT_EQ(api_->uploadCount(), 1u);
}

// Whatever asks for it (the timer, the 20-record trigger, the background, a crash batch), a flush
// during an upload waits for its end and then sends what is left, so no record is in two uploads.
TEST_F(AdEventLoggerTest, AFlushAskedForDuringAnUploadRunsWhenItEndsAndSendsEachRecordOnce) {
  for (const bool succeeds : {true, false}) {
    SCOPED_TRACE(succeeds ? "upload succeeds" : "upload fails");
    startLogger();
    logEvents(2, "first-");
    env_.advanceBy(10s);  // the second timer tick finds the first upload in flight
    ASSERT_EQ(api_->uploadCount(), 1u);
    logEvents(1, "later-");
    platform::Application::shared().setState(platform::ApplicationState::background);
    env_.runUntilIdle();
    ASSERT_EQ(api_->uploadCount(), 1u);

    const Ids first = api_->eventIds(0);
    if (succeeds) {
      api_->succeed(0);
    } else {
      api_->fail(0, platform::NSError::make("NSURLErrorDomain", -1001, "The request timed out."));
    }
    env_.runUntilIdle();
    ASSERT_EQ(api_->uploadCount(), 2u) << "at once, without waiting for the timer";
    if (succeeds) {
      EXPECT_EQ(unitsOf(api_->batch(1)), (std::vector<std::string>{"later-0"}));
    } else {
      EXPECT_EQ(unitsOf(api_->batch(1)), (std::vector<std::string>{"first-0", "first-1", "later-0"}));
      const Ids again = api_->eventIds(1);
      EXPECT_EQ(Ids(again.begin(), again.begin() + 2), first);
    }
    api_->succeed(1);
    env_.runUntilIdle();
    EXPECT_FALSE(storedBacklog());
    EXPECT_FALSE(timersScheduled());

    startProcess();
    platform::Application::shared().setState(platform::ApplicationState::active);
    api_ = std::make_shared<testing::FakeKivoApi>();
  }
}

TEST_F(AdEventLoggerTest, ABurstOfAThousandEventsTakesThreeUploadsAndSendsEachRecordOnce) {
  startLogger();
  logEvents(20);
  for (int i = 20; i < 1000; ++i) {
    AdEventLogger::logAdEvent(AdLogEventType::adRequest, adInfo(KivoAdFormat::banner, "unit-" + std::to_string(i)));
  }
  env_.runUntilIdle();
  ASSERT_EQ(api_->uploadCount(), 1u);
  EXPECT_EQ(api_->batch(0).size(), 20u);
  for (std::size_t upload = 0; upload < api_->uploadCount(); ++upload) {
    api_->succeed(upload);
    env_.runUntilIdle();
  }
  std::vector<std::string> sent;
  for (std::size_t upload = 0; upload < api_->uploadCount(); ++upload) {
    const auto units = unitsOf(api_->batch(upload));
    sent.insert(sent.end(), units.begin(), units.end());
  }
  EXPECT_EQ(api_->uploadCount(), 3u);
  ASSERT_EQ(sent.size(), 1000u);
  for (std::size_t i = 0; i < sent.size(); ++i) ASSERT_EQ(sent[i], "unit-" + std::to_string(i));
  EXPECT_FALSE(storedBacklog());
  EXPECT_FALSE(timersScheduled());
}

// A buffer longer than one upload drains in successive bounded uploads, oldest first, and at every
// step the stored backlog still holds every record not yet delivered.
TEST_F(AdEventLoggerTest, ALongBacklogDrainsInBoundedUploadsOldestFirst) {
  std::deque<AdLogEvent> saved;
  for (int i = 0; i < 1200; ++i) {
    saved.push_back(
        AdLogEvent::make(AdLogEventType::adRequest, Json{{"adUnitId", "unit-" + std::to_string(i)}}, "S").value());
  }
  EventBacklog(kAppKey).save(saved);
  const Ids all = *backlogIds();

  startLogger();
  env_.advanceBy(5s);
  std::vector<std::size_t> sizes;
  std::set<std::string> delivered;
  for (std::size_t upload = 0; upload < api_->uploadCount(); ++upload) {
    sizes.push_back(api_->batch(upload).size());
    const Ids ids = api_->eventIds(upload);
    delivered.insert(ids.begin(), ids.end());
    api_->succeed(upload);
    env_.runUntilIdle();
    const Ids stored = backlogIds().value_or(Ids{});
    const std::set<std::string> storedSet(stored.begin(), stored.end());
    const auto lost = std::count_if(all.begin(), all.end(), [&](const std::string& id) {
      return !delivered.contains(id) && !storedSet.contains(id);
    });
    EXPECT_EQ(lost, 0) << "after upload " << upload;
  }
  EXPECT_EQ(sizes, (std::vector<std::size_t>{500, 500, 200}));
  EXPECT_EQ(delivered.size(), 1200u);
  EXPECT_EQ(unitsOf(api_->batch(0)).front(), "unit-0");
  EXPECT_EQ(unitsOf(api_->batch(2)).back(), "unit-1199");
  EXPECT_FALSE(storedBacklog());
  EXPECT_FALSE(timersScheduled());
}

TEST_F(AdEventLoggerTest, GoingToTheBackgroundSavesTheBufferAndUploadsAtOnce) {
  startLogger();
  logEvents(3);
  EXPECT_FALSE(storedBacklog());
  platform::Application::shared().setState(platform::ApplicationState::background);
  env_.runUntilIdle();
  ASSERT_EQ(api_->uploadCount(), 1u);
  EXPECT_EQ(backlogIds(), api_->eventIds(0));
  EXPECT_FALSE(timersScheduled());
}

TEST_F(AdEventLoggerTest, GoingToTheBackgroundWithNothingBufferedDoesNothing) {
  startLogger();
  platform::Application::shared().setState(platform::ApplicationState::background);
  env_.runUntilIdle();
  EXPECT_EQ(api_->uploadCount(), 0u);
  EXPECT_FALSE(storedBacklog());
  EXPECT_FALSE(timersScheduled());
}

CrashMarkerInfo crashMarker(CrashMarkerCheckpoint checkpoint, double timestamp) {
  return CrashMarkerInfo{timestamp, checkpoint, std::nullopt, std::nullopt, "PREVIOUS-SESSION"};
}

TEST_F(AdEventLoggerTest, ACrashBatchUploadsAtOnceTogetherWithTheBufferedEvents) {
  startLogger();
  logEvents(2);
  env_.advanceBy(2s);
  const Ids saved = *backlogIds();
  AdEventLogger::logCrashBatch({crashMarker(CrashMarkerCheckpoint::adCallback, 10),
                                crashMarker(CrashMarkerCheckpoint::nativeAd, 20),
                                crashMarker(CrashMarkerCheckpoint::configFetch, 30)});
  env_.runUntilIdle();

  ASSERT_EQ(api_->uploadCount(), 1u);
  const auto batch = api_->batch(0);
  ASSERT_EQ(batch.size(), 5u);
  EXPECT_EQ(batch[0].eventType, AdLogEventType::adRequest);
  EXPECT_EQ(batch[1].eventType, AdLogEventType::adRequest);
  const std::vector<std::string> checkpoints = {"ad_callback", "native_ad", "config_fetch"};
  for (std::size_t i = 0; i < 3; ++i) {
    const AdLogEvent& event = batch[2 + i];
    EXPECT_EQ(event.eventType, AdLogEventType::markerCheckpoint);
    EXPECT_EQ(event.sessionId, "PREVIOUS-SESSION");
    EXPECT_EQ(event.createdAt, static_cast<std::int64_t>((env_.clock().now()) * 1000));
    EXPECT_EQ(event.payload["checkpoint"], checkpoints[i]);
    EXPECT_EQ(event.payload["crashTimestamp"], 10.0 * static_cast<double>(i + 1));
  }
  EXPECT_FALSE(timersScheduled());
  EXPECT_EQ(backlogIds(), saved) << "a crash batch writes no backlog";
}

TEST_F(AdEventLoggerTest, WithoutASharedLoggerEventsAndCrashBatchesAreDropped) {
  AdEventLogger::logAdEvent(AdLogEventType::adClick, adInfo(KivoAdFormat::native, "n"));
  AdEventLogger::logCrashBatch({crashMarker(CrashMarkerCheckpoint::sdkInit, 1)});
  env_.runUntilIdle();
  startLogger();
  env_.advanceBy(30s);
  EXPECT_EQ(api_->uploadCount(), 0u);
}

TEST_F(AdEventLoggerTest, AFreedLoggerStopsItsTimers) {
  startLogger();
  logEvents(1);
  EXPECT_TRUE(timersScheduled());
  platform::TaskEnvironment::resetProcessState();
  env_.runUntilIdle();
  EXPECT_FALSE(timersScheduled());
}

TEST_F(AdEventLoggerTest, TheBacklogSurvivesTheProcessAndIsUploadedByTheNextOnesFlushTimer) {
  startLogger();
  logEvents(3);
  env_.advanceBy(1s);
  const Ids saved = *backlogIds();
  ASSERT_EQ(saved.size(), 3u);

  startProcess();
  root_.relaunch();
  startLogger();
  EXPECT_TRUE(timersScheduled());
  env_.advanceBy(5s);
  ASSERT_EQ(api_->uploadCount(), 1u);
  EXPECT_EQ(api_->eventIds(0), saved);
  EXPECT_EQ(unitsOf(api_->batch(0)), (std::vector<std::string>{"unit-0", "unit-1", "unit-2"}));
}

TEST_F(AdEventLoggerTest, RestoresABacklogSealedByAnIndependentRoute) {
  constexpr std::array<std::uint8_t, 12> kNonce = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const std::string elements =
      R"([{"eventId":"3f2c0a9e-0000-4000-8000-000000000001","eventType":"adImpression","createdAt":1767225599000,)"
      R"("sessionId":"OLD","payloadJsonString":"{\"adFormat\":\"native\",\"adUnitId\":\"n-1\"}"},)"
      R"({"eventId":"3f2c0a9e-0000-4000-8000-000000000002","eventType":"markerCheckpoint","createdAt":1767225599500,)"
      R"("sessionId":"OLDER","payloadJsonString":"[]"}])";
  storeBacklog(kivo::testing::independentSeal(elements, kAppKey, kNonce));
  startLogger();
  env_.advanceBy(4.9s);
  EXPECT_EQ(api_->uploadCount(), 0u);
  env_.advanceBy(0.1s);
  ASSERT_EQ(api_->uploadCount(), 1u);
  const auto batch = api_->batch(0);
  ASSERT_EQ(batch.size(), 2u);
  EXPECT_EQ(testing::unordered(batch[0].uploadElement()),
            testing::unordered(Json{{"eventId", "3f2c0a9e-0000-4000-8000-000000000001"},
                                    {"eventType", "ad_impression"},
                                    {"createdAt", 1767225599000},
                                    {"sessionId", "OLD"},
                                    {"payload", Json{{"adFormat", "native"}, {"adUnitId", "n-1"}}}}));
  EXPECT_EQ(batch[1].eventType, AdLogEventType::markerCheckpoint);
  EXPECT_EQ(batch[1].payload, Json::object());
}

TEST_F(AdEventLoggerTest, AStoredBacklogThatCannotBeReadIsRemovedWithItsErrorLine) {
  constexpr std::array<std::uint8_t, 12> kNonce = {};
  const std::string good =
      R"({"eventId":"e","eventType":"adClick","createdAt":1,"sessionId":"S","payloadJsonString":"{}"})";
  struct Case {
    const char* name;
    std::string stored;
    ::testing::Matcher<const std::string&> line;
  };
  const auto dropped = Eq("ERROR ⚠️ 이벤트 복호화 실패 - 저장된 데이터 삭제");
  const auto undecodable = StartsWith("ERROR ⚠️ 이벤트 디코딩 실패: ");
  const std::vector<Case> cases = {
      {"another app key", kivo::testing::independentSeal("[" + good + "]", "other-key", kNonce), dropped},
      {"not the encryption routine's text", "plain text", dropped},
      {"a wire name as event type",
       kivo::testing::independentSeal(
           "[" + good +
               R"(,{"eventId":"f","eventType":"ad_click","createdAt":2,"sessionId":"S","payloadJsonString":"{}"}])",
           kAppKey, kNonce),
       undecodable},
      {"not JSON", kivo::testing::independentSeal("not json", kAppKey, kNonce), undecodable},
      {"an object, not an array", kivo::testing::independentSeal(good, kAppKey, kNonce), undecodable},
  };
  for (const Case& c : cases) {
    storeBacklog(c.stored);
    kivo::testing::LogCapture log;
    startLogger();
    EXPECT_THAT(log.lines(), ElementsAre(c.line)) << c.name;
    EXPECT_FALSE(storedBacklog()) << c.name;
    EXPECT_FALSE(timersScheduled()) << c.name;
    startProcess();
  }
  env_.advanceBy(30s);
  EXPECT_EQ(api_->uploadCount(), 0u);
}

// A value JSON cannot carry (a NaN, text that is not UTF-8) would make every upload body and
// every backlog write fail: such a record is dropped when it is made, with one error line.
TEST_F(AdEventLoggerTest, ARecordThatCannotBeEncodedIsDroppedWhenMadeWithOneErrorLine) {
  startLogger();
  logEvents(1, "before-");
  env_.advanceBy(1s);
  const Ids saved = *backlogIds();

  kivo::testing::LogCapture log;
  AdEventLogger::logAdEvent(AdLogEventType::adResponse,
                            adInfo(KivoAdFormat::banner, "nan-latency", std::nan(""), std::string("AdMob")));
  AdEventLogger::logAdEvent(AdLogEventType::adRequest, adInfo(KivoAdFormat::banner, "bad-\xff\xfe-unit"));
  CrashMarkerInfo unwritable = crashMarker(CrashMarkerCheckpoint::adCallback, 1);
  unwritable.sessionId = "\xff\xfe";
  AdEventLogger::logCrashBatch({unwritable});
  logEvents(1, "after-");
  env_.advanceBy(1s);
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& line : lines)
    EXPECT_THAT(line, StartsWith("ERROR ⚠️ 이벤트 인코딩 실패 - 이벤트 삭제: "));
  EXPECT_EQ(backlogIds()->size(), 2u);
  EXPECT_EQ(backlogIds()->front(), saved.front());

  env_.advanceBy(3s);
  ASSERT_EQ(api_->uploadCount(), 1u);
  EXPECT_EQ(unitsOf(api_->batch(0)), (std::vector<std::string>{"before-0", "after-0"}));
}

// Constructing the logger does no backlog work on the host's thread: the restore is the first work
// of the logger's queue, so events logged at once still come after the restored ones.
TEST_F(AdEventLoggerTest, TheBacklogIsRestoredOnTheLoggersQueueAheadOfNewEvents) {
  startLogger();
  logEvents(2, "old-");
  env_.advanceBy(1s);
  startProcess();
  root_.relaunch();

  kivo::testing::LogCapture log;
  storeBacklog(storedBacklog().value() + "!");  // cannot be decrypted, to see when it is read
  AdEventLogger::setShared(std::make_shared<AdEventLogger>(api_, kAppKey));
  EXPECT_TRUE(storedBacklog()) << "read on the constructor's thread";
  env_.runUntilIdle();
  EXPECT_THAT(log.lines(), ElementsAre("ERROR ⚠️ 이벤트 복호화 실패 - 저장된 데이터 삭제"));
  EXPECT_FALSE(storedBacklog());
  startProcess();

  startLogger();
  logEvents(2, "old-");
  env_.advanceBy(1s);
  startProcess();
  root_.relaunch();
  AdEventLogger::setShared(std::make_shared<AdEventLogger>(api_, kAppKey));
  logEvents(1, "new-");
  env_.advanceBy(5s);
  ASSERT_EQ(api_->uploadCount(), 1u);
  EXPECT_EQ(unitsOf(api_->batch(0)), (std::vector<std::string>{"old-0", "old-1", "new-0"}));
}

// Written by the logger as released before uploads were bounded: the stored format is unchanged.
TEST_F(AdEventLoggerTest, RestoresABacklogWrittenByTheEarlierRelease) {
  const std::string written =
      "SJZCojKNmdh+mcry/9mEw7jjdZ9RDZOeNn8TdoxDeARnaOub7BY10jJ2JveEA5iWENV7qJDi3YRva9t8tb26ifeRUtKNNjhi"
      "kSWqxjfPRJZ7oapmt+x9JsjIt/eF0rvnLrfbmWxLGF+yfJiDrFbj5bQ3hMwQKrEeb7qhS+krDmobeB231jny4JvoMZSaWH7/"
      "URm83uqUubAXCYpzXWPKMOl5H+tS3PlZx5beSKirotFDhj5cCA+4RXEsU41NTe09iMAooQ/miOoBJ8Eb/WjZcAVBU9+Lt1Na"
      "53cmTMXnM72HuCLLcSW461K3ACOnY+lSjwH3MQ9Mdp3G2JvH9SVHFd4332TflNBDND3p3HaluR2USYKDZyKM7s7YE+oR7l/y"
      "xhlyLxcT3g3CwNPsYEcTB39+Xyh4EqtX0w36Wofgr3Pp3H1j3dR/fzOqKfBw1/RIs+xfwhlysylHF1Xv8AYucIvXGRWm/Wjl"
      "40+/ye+yOJ6tYxTsTdF90nRliY5uzSdl4+JOCU3JzHpPMgGhurwzywatZE8AGj+GqSN1sPwJHGqYrfPGQAKpA2t1MgBTpuoR"
      "KMG1kf4yLpBWqE4V9ckzjKazyt9G2Dz9BQyJBQ2EeIKTXtgwmMGztyEQrwNW5lO6ihmADnXBdIHbkU/c+HBkUSE4HYOYCZpf"
      "3mO9iOQBlM7iyO6ccICcDcz/Qe4YgI+XQP4tyBUIMrpeeyJRLJklF7ukG5Nti3h5QizHmPim92bvtd/DxNiKt5xAfTLfbNRj"
      "68lXnoCWWaMey/F8V0llt4/4+ulrJfJQFVK6zJj9ZFe7QNNaYCpyhPYrMaM6cdhRFuo4h9tfraW4nczmMNmCF/uVWY5YaTRz"
      "ZL4NbXh2+3IweG0Mc/p4vNzQU+UKgkpb0+6SmaS1EVRaLKxa85wtATcSd0/Bl8L2jwCO9LX1sza8YOVrmcUJDBoEd6AinVGX"
      "g5sZZRJjdBemU5RKsp+nlmsyAA5Nl2NI8yfFFg3sH3etNXqny6wJqBmjadVzFcLqk6dzhyirvK6VK2fFYxMAmcTTlYHpMxkr"
      "DFM+EsNH1w4QSnHGMeGmkvbkIe2vLSdDZg6XJo+YTSMxtDtXT5YL7LrutZq83dIwrMHXFPQFWbXfsdFUFkhqy+wbpwxuVQ==";
  ASSERT_TRUE(platform::UserDefaults::standard()->set(kBacklogKey, written));
  AdEventLogger::setShared(std::make_shared<AdEventLogger>(api_, "fixture-app-key"));
  env_.advanceBy(5s);
  ASSERT_EQ(api_->uploadCount(), 1u);
  std::vector<nlohmann::json> elements;
  for (const AdLogEvent& event : api_->batch(0)) elements.push_back(testing::unordered(event.uploadElement()));
  EXPECT_EQ(elements, (std::vector<nlohmann::json>{
                          testing::unorderedText(R"({"eventId":"c65634fb-873b-4315-a432-e66272fa9bf1",)"
                                                 R"("eventType":"ad_request","createdAt":1767225600250,)"
                                                 R"("sessionId":"SESSION-A","payload":{"adFormat":"banner",)"
                                                 R"("adUnitId":"배너 \"1\""}})"),
                          testing::unorderedText(R"({"eventId":"60641d55-94c2-4b73-b969-7c0db09d0cf8",)"
                                                 R"("eventType":"ad_impression","createdAt":1767225600750,)"
                                                 R"("sessionId":"SESSION-A","payload":{"adFormat":"rewarded_video",)"
                                                 R"("adUnitId":"reward-1","adNetwork":"AdMob","latency":812.5}})"),
                          testing::unorderedText(
                              R"({"eventId":"fe3d62cc-41bc-45b4-b070-06b3377287a9","eventType":"marker_checkpoint",)"
                              R"("createdAt":1767225601000,"sessionId":"SESSION-OLD","payload":{)"
                              R"("sessionId":"SESSION-OLD","checkpoint":"ad_callback","crashTimestamp":1767225000.5,)"
                              R"("detectionTimestamp":1767225601.0,)"
                              R"("metadata":"{\"phase\":\"onAdClicked\",\"unitId\":\"unit\\n2\"}"}})"),
                      }));
}

// Real threads, real main run loop: events from many threads each reach an upload, and nothing of
// the logger is touched from two threads at once.
class ImmediateApi final : public KivoApiProtocol, public std::enable_shared_from_this<ImmediateApi> {
 public:
  void fetchAppInfo(AppInfoCompletion) override {}
  void fetchRemoteAppInfo(int, double, double, AppInfoCompletion) override {}
  void sendEvents(std::vector<AdLogEvent> events, SendCompletion completion) override {
    platform::BackgroundPool::shared().post(
        platform::TaskPriority::defaultPriority,
        [self = shared_from_this(), events = std::move(events), completion = std::move(completion)] {
          {
            std::lock_guard lock(self->mutex_);
            for (const AdLogEvent& event : events) self->uploaded_.insert(event.eventId);
          }
          self->changed_.notify_all();
          completion(platform::Result<void>::success());
        });
  }
  void waitForDistinctUploads(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return uploaded_.size() >= count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::set<std::string> uploaded_;
};

TEST(AdEventLoggerThreadsTest, EventsLoggedFromManyThreadsAreAllUploaded) {
  platform::testing::TemporaryAppRoot root;
  platform::TaskEnvironment::resetProcessState();
  auto api = std::make_shared<ImmediateApi>();
  std::thread host([] { platform::MainRunLoop::shared().run(); });
  // A batch size of one uploads every append, so nothing waits for the 5-second timer.
  AdEventLogger::setShared(std::make_shared<AdEventLogger>(api, kAppKey, 1));

  constexpr int kThreads = 4, kEventsEach = 25;
  std::vector<std::thread> loggers;
  for (int t = 0; t < kThreads; ++t) {
    loggers.emplace_back([t] {
      for (int i = 0; i < kEventsEach; ++i) {
        AdEventLogger::logAdEvent(AdLogEventType::adImpression,
                                  adInfo(KivoAdFormat::native, std::to_string(t) + "-" + std::to_string(i)));
      }
    });
  }
  for (auto& thread : loggers) thread.join();
  api->waitForDistinctUploads(kThreads * kEventsEach);

  platform::TaskEnvironment::resetProcessState();
  platform::MainQueue::async([] { platform::MainRunLoop::shared().stop(); });
  host.join();
}

}  // namespace
}  // namespace kivo
