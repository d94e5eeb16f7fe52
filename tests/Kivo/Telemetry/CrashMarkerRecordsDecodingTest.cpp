#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "Kivo/Telemetry/Internal/AdLoadTracker.h"
#include "Kivo/Telemetry/Internal/CrashMarkerInfo.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Json/JsonCoding.h"

namespace kivo {
namespace {

using platform::DecodingError;
using platform::Json;
using platform::Result;
using Kind = DecodingError::Kind;

template <class T>
Result<T> decode(const Json& json) {
  return platform::decodeJson<T>(*platform::writeJson(json));
}

template <class T>
Result<T> decode(const std::string& text) {
  return platform::decodeJson<T>(platform::bytesOf(text));
}

const Json kMarker = Json::parse(R"({
  "timestamp": 1700000000.25, "checkpoint": "config_fetch", "sessionId": "s-1",
  "metadata": {"type": "configFetch", "configFetch": {"remoteFinalResult": "failure",
                                                      "cacheResult": {"type": "load", "result": "inProgress"}}},
  "lifecycleEvent": {"timestamp": 1699999990.5, "state": "background"}})");

// Leaving an optional key out and writing it as null both read as absent.
struct OptionalKeyCase {
  const char* name;
  Json full;
  std::string key;
  std::function<std::optional<bool>(const Json&)> decodePresence;  // none when decoding failed
  friend void PrintTo(const OptionalKeyCase& c, std::ostream* os) { *os << c.name; }
};

template <class T, class Field>
OptionalKeyCase optionalKey(const char* name, Json full, std::string key, Field field) {
  return {name, std::move(full), std::move(key), [field](const Json& json) -> std::optional<bool> {
            Result<T> record = decode<T>(json);
            if (!record) return std::nullopt;
            return field(*record).has_value();
          }};
}

class OptionalKeyTest : public testing::TestWithParam<OptionalKeyCase> {};

TEST_P(OptionalKeyTest, MissingAndNullAreBothAbsent) {
  const OptionalKeyCase& c = GetParam();
  EXPECT_EQ(c.decodePresence(c.full), true);
  Json missing = c.full;
  Json null = c.full;
  ASSERT_EQ(missing.erase(c.key), 1u);
  null[c.key] = nullptr;
  EXPECT_EQ(c.decodePresence(missing), false);
  EXPECT_EQ(c.decodePresence(null), false);
}

const Json kAdMeta = Json::parse(R"({"phase": "onAdClicked", "adUnitId": "u", "adNetwork": "AdMob"})");
const Json kShow =
    Json::parse(R"({"adFormat": "rewarded_video", "adUnitId": "u", "latency": 120.5, "adNetwork": "n"})");
const Json kLoadCrash =
    Json::parse(R"({"adUnitId": "u", "phase": "load", "context": "foreground", "adAge": 3.5, "adNetwork": "n"})");

INSTANTIATE_TEST_SUITE_P(
    Records, OptionalKeyTest,
    testing::Values(
        optionalKey<CrashMarkerInfo>("MarkerMetadata", kMarker, "metadata", [](auto& r) { return r.metadata; }),
        optionalKey<CrashMarkerInfo>("MarkerLifecycleEvent", kMarker, "lifecycleEvent",
                                     [](auto& r) { return r.lifecycleEvent; }),
        optionalKey<ConfigFetchMetadata>("CacheResult", kMarker["metadata"]["configFetch"], "cacheResult",
                                         [](auto& r) { return r.cacheResult; }),
        optionalKey<AdMetaData>("AdMetaUnit", kAdMeta, "adUnitId", [](auto& r) { return r.adUnitId; }),
        optionalKey<AdMetaData>("AdMetaNetwork", kAdMeta, "adNetwork", [](auto& r) { return r.adNetwork; }),
        optionalKey<AdShowCrashMetadata>("ShowLatency", kShow, "latency", [](auto& r) { return r.latency; }),
        optionalKey<AdShowCrashMetadata>("ShowNetwork", kShow, "adNetwork", [](auto& r) { return r.adNetwork; }),
        optionalKey<AdLoadCrashMetadata>("LoadCrashNetwork", kLoadCrash, "adNetwork",
                                         [](auto& r) { return r.adNetwork; }),
        optionalKey<AdLoadTracker::LoadInfo>(
            "LoadInfoNetwork", Json::parse(R"({"currentPhase": "sync", "lastUpdate": 1, "adNetwork": "n"})"),
            "adNetwork", [](auto& r) { return r.adNetwork; })),
    [](const auto& info) { return info.param.name; });

struct FailureCase {
  const char* name;
  std::function<platform::ErrorPtr()> decode;
  Kind kind;
  std::string description;  // the localized description; empty when the kind is enough
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

template <class T>
std::function<platform::ErrorPtr()> failureOf(std::string text) {
  return [text] {
    Result<T> record = decode<T>(text);
    return record ? nullptr : record.error();
  };
}

// kMarker with one member replaced.
std::function<platform::ErrorPtr()> markerWith(const char* key, Json value) {
  Json json = kMarker;
  json[key] = std::move(value);
  return failureOf<CrashMarkerInfo>(json.dump());
}

class RecordFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(RecordFailureTest, MakesTheWholeRecordUnreadable) {
  platform::ErrorPtr error = GetParam().decode();
  ASSERT_TRUE(error) << "decoded";
  auto decodingError = platform::errorAs<DecodingError>(error);
  ASSERT_TRUE(decodingError);
  EXPECT_EQ(decodingError->kind(), GetParam().kind) << error->localizedDescription();
  if (!GetParam().description.empty()) {
    EXPECT_EQ(error->localizedDescription(), GetParam().description);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordFailureTest,
    testing::Values(
        FailureCase{"UnknownCheckpointType", failureOf<CheckpointMetadata>(R"({"type": "bogus"})"), Kind::dataCorrupted,
                    "dataCorrupted: Unknown checkpoint type: bogus (coding path: type)"},
        FailureCase{"UnknownCheckpointTypeInMarker", markerWith("metadata", Json{{"type", "bogus"}}),
                    Kind::dataCorrupted, "dataCorrupted: Unknown checkpoint type: bogus (coding path: metadata.type)"},
        FailureCase{"CheckpointCaseNameIsCaseSensitive", failureOf<CheckpointMetadata>(R"({"type": "SdkInit"})"),
                    Kind::dataCorrupted, "dataCorrupted: Unknown checkpoint type: SdkInit (coding path: type)"},
        FailureCase{
            "CheckpointTypeNotText", failureOf<CheckpointMetadata>(R"({"type": 3})"), Kind::typeMismatch,
            R"(typeMismatch: Expected to decode String for key "type" but found a number instead. (coding path: type))"},
        FailureCase{"CheckpointWithoutType", failureOf<CheckpointMetadata>(R"({"resync": "u"})"), Kind::keyNotFound,
                    R"(keyNotFound: No value associated with key "type".)"},
        FailureCase{"ResyncWithoutPayload", failureOf<CheckpointMetadata>(R"({"type": "resync"})"), Kind::keyNotFound,
                    R"(keyNotFound: No value associated with key "resync".)"},
        FailureCase{"ResyncWithNullPayload", failureOf<CheckpointMetadata>(R"({"type": "resync", "resync": null})"),
                    Kind::valueNotFound, ""},
        FailureCase{"PayloadUnderAnotherCase",
                    failureOf<CheckpointMetadata>(R"({"type": "adNetworkInit", "resync": "u"})"), Kind::keyNotFound,
                    ""},
        FailureCase{"AdCallbackWithoutPhase",
                    failureOf<CheckpointMetadata>(R"({"type": "adCallback", "adCallback": {"adUnitId": "u"}})"),
                    Kind::keyNotFound,
                    R"(keyNotFound: No value associated with key "phase". (coding path: adCallback))"},
        FailureCase{"UnknownCacheOperation", failureOf<CacheStageResult>(R"({"type": "LOAD", "result": "success"})"),
                    Kind::dataCorrupted, "dataCorrupted: Unknown cache operation type: LOAD (coding path: type)"},
        FailureCase{"CacheResultReadBeforeType", failureOf<CacheStageResult>(R"({"type": "LOAD", "result": "ok"})"),
                    Kind::dataCorrupted,
                    "dataCorrupted: Cannot initialize StageResult from invalid String value ok (coding path: result)"},
        FailureCase{"CacheWithoutResult", failureOf<CacheStageResult>(R"({"type": "save"})"), Kind::keyNotFound, ""},
        FailureCase{"SnakeCaseStage", failureOf<ConfigFetchMetadata>(R"({"remoteFinalResult": "in_progress"})"),
                    Kind::dataCorrupted, ""},
        FailureCase{"CapitalisedStage", failureOf<ConfigFetchMetadata>(R"({"remoteFinalResult": "InProgress"})"),
                    Kind::dataCorrupted, ""},
        FailureCase{"NestedSnakeCaseStage",
                    markerWith("metadata", Json::parse(R"({"type": "configFetch", "configFetch": {
                        "remoteFinalResult": "success", "cacheResult": {"type": "save", "result": "in_progress"}}})")),
                    Kind::dataCorrupted,
                    "dataCorrupted: Cannot initialize StageResult from invalid String value in_progress "
                    "(coding path: metadata.configFetch.cacheResult.result)"},
        FailureCase{"CheckpointNotARawValue", markerWith("checkpoint", "configFetch"), Kind::dataCorrupted,
                    "dataCorrupted: Cannot initialize CrashMarkerCheckpoint from invalid String value configFetch "
                    "(coding path: checkpoint)"},
        FailureCase{"TimestampAsText", markerWith("timestamp", "1700000000"), Kind::typeMismatch, ""},
        FailureCase{"NullTimestamp", markerWith("timestamp", nullptr), Kind::valueNotFound, ""},
        FailureCase{"SessionNotText", markerWith("sessionId", 7), Kind::typeMismatch, ""},
        FailureCase{"MetadataNotAnObject", markerWith("metadata", "sdkInit"), Kind::typeMismatch, ""},
        FailureCase{"UnknownAppState", markerWith("lifecycleEvent", Json{{"timestamp", 1}, {"state", "Background"}}),
                    Kind::dataCorrupted, ""},
        FailureCase{"LifecycleWithoutTimestamp", failureOf<AppLifecycleEvent>(R"({"state": "foreground"})"),
                    Kind::keyNotFound, ""},
        FailureCase{"MarkerWithoutSession", failureOf<CrashMarkerInfo>(R"({"timestamp": 1, "checkpoint": "sdk_init"})"),
                    Kind::keyNotFound, R"(keyNotFound: No value associated with key "sessionId".)"},
        FailureCase{"ShowWithoutFormat", failureOf<AdShowCrashMetadata>(R"({"adUnitId": "u"})"), Kind::keyNotFound, ""},
        FailureCase{"LoadCrashWithoutAge",
                    failureOf<AdLoadCrashMetadata>(R"({"adUnitId": "u", "phase": "load", "context": "foreground"})"),
                    Kind::keyNotFound, ""},
        FailureCase{"TrackerWithoutLoads", failureOf<AdLoadTracker>("{}"), Kind::keyNotFound,
                    R"(keyNotFound: No value associated with key "loadingAds".)"},
        FailureCase{"TrackerLoadsAsArray", failureOf<AdLoadTracker>(R"({"loadingAds": []})"), Kind::typeMismatch, ""},
        FailureCase{"TrackerEntryWithoutTime",
                    failureOf<AdLoadTracker>(R"({"loadingAds": {"u": {"currentPhase": "start"}}})"), Kind::keyNotFound,
                    R"(keyNotFound: No value associated with key "lastUpdate". (coding path: loadingAds.u))"},
        FailureCase{"MarkerFileIsNotJson", failureOf<CrashMarkerInfo>(R"({"timestamp": 1, )"), Kind::dataCorrupted,
                    ""}),
    [](const auto& info) { return info.param.name; });

TEST(CrashMarkerRecordsDecodingTest, SdkInitNeedsNoPayloadAndIgnoresOtherMembers) {
  for (const char* text : {R"({"type": "sdkInit"})", R"({"type": "sdkInit", "configFetch": {"bad": true}})",
                           R"({"type": "sdkInit", "sdkInit": 5})"}) {
    Result<CheckpointMetadata> metadata = decode<CheckpointMetadata>(std::string(text));
    ASSERT_TRUE(metadata) << text;
    EXPECT_TRUE(std::holds_alternative<CheckpointMetadata::SdkInit>(metadata->value)) << text;
  }
}

TEST(CrashMarkerRecordsDecodingTest, ReadsEveryCheckpointCase) {
  struct Row {
    const char* text;
    CheckpointMetadata expected;
  };
  using M = CheckpointMetadata;
  const Row rows[] = {
      {R"({"type": "configFetch", "configFetch": {"remoteFinalResult": "inProgress"}})",
       {M::ConfigFetch{{StageResult::inProgress, std::nullopt}}}},
      {R"({"type": "adNetworkInit", "adNetworkInit": "AdMob:privacy"})", {M::AdNetworkInit{"AdMob:privacy"}}},
      {R"({"type": "resync", "resync": "unit-7", "adCallback": 1})", {M::Resync{"unit-7"}}},
      {R"({"type": "adCallback", "adCallback": {"phase": "onAdClicked"}})", {M::AdCallback{{"onAdClicked", {}, {}}}}},
      {R"({"type": "nativeAd", "nativeAd": {"phase": "renderAd", "adUnitId": "n"}})",
       {M::NativeAd{{"renderAd", "n", std::nullopt}}}},
      {R"({"type": "adLoadCrash", "adLoadCrash": {"adUnitId": "u", "phase": "sync", "context": "background_uncertain",
          "adAge": -2}})",
       {M::AdLoadCrash{{"u", "sync", "background_uncertain", -2.0, std::nullopt}}}},
      {R"({"type": "adShowCrash", "adShowCrash": {"adFormat": "app_open", "adUnitId": "u", "latency": 15}})",
       {M::AdShowCrash{{"app_open", "u", 15.0, std::nullopt}}}},
  };
  for (const Row& row : rows) {
    Result<CheckpointMetadata> metadata = decode<CheckpointMetadata>(std::string(row.text));
    ASSERT_TRUE(metadata) << row.text << ": " << metadata.error()->localizedDescription();
    EXPECT_EQ(*metadata, row.expected) << row.text;
  }
}

TEST(CrashMarkerRecordsDecodingTest, MarkerReadsWithUnknownKeysAndIntegerTimes) {
  Result<CrashMarkerInfo> marker = decode<CrashMarkerInfo>(std::string(R"({
      "timestamp": 1700000000, "checkpoint": "ad_load_crash", "sessionId": "s", "version": 2,
      "lifecycleEvent": {"timestamp": -86400, "state": "foreground", "extra": null}})"));
  ASSERT_TRUE(marker) << marker.error()->localizedDescription();
  EXPECT_EQ(marker->timestamp, 1700000000.0);
  EXPECT_EQ(marker->checkpoint, CrashMarkerCheckpoint::adLoadCrash);
  EXPECT_EQ(marker->metadata, std::nullopt);
  EXPECT_EQ(marker->lifecycleEvent, (AppLifecycleEvent{-86400.0, AppState::foreground}));
}

TEST(CrashMarkerRecordsDecodingTest, EmptyTrackerIsValid) {
  Result<AdLoadTracker> tracker = decode<AdLoadTracker>(std::string(R"({"loadingAds": {}})"));
  ASSERT_TRUE(tracker);
  EXPECT_TRUE(tracker->loadingAds.empty());
}

}  // namespace
}  // namespace kivo
