/*
 * Checks how a crash marker is turned into the payload of a crash event. Top-level fields come
 * from the marker, except the detection time, which is the environment's clock at the moment of
 * the call. Metadata is nested as a string that itself holds JSON, so the tests parse it again to
 * compare it. Optional parts that are absent leave their keys out.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "tests/Support/UnorderedJson.h"

namespace kivo {
namespace {

using platform::Json;
using C = CrashMarkerCheckpoint;
using M = CheckpointMetadata;

class CrashEventPayloadTest : public ::testing::Test {
 protected:
  static constexpr double kNow = 1767225600.0;
  platform::TaskEnvironment env_{kNow};
};

TEST_F(CrashEventPayloadTest, CarriesTheMarkersSessionCheckpointAndTimesAndTheLifecycleEvent) {
  // The three times differ so that a mix-up shows: the lifecycle event precedes the crash by 0.75
  // s, and detection follows the crash by 599.75 s.
  const CrashMarkerInfo marker{1767225000.25, C::adCallback, std::nullopt,
                               AppLifecycleEvent{1767224999.5, AppState::background}, "OLD-SESSION"};
  const Json payload = CrashMarkerStore::crashEventPayload(marker);
  EXPECT_EQ(testing::unordered(payload), testing::unordered(Json{{"sessionId", "OLD-SESSION"},
                                                                 {"checkpoint", "ad_callback"},
                                                                 {"crashTimestamp", 1767225000.25},
                                                                 {"detectionTimestamp", kNow},
                                                                 {"lastLifecycleState", "background"},
                                                                 {"lastLifecycleTimestamp", 1767224999.5}}));
}

TEST_F(CrashEventPayloadTest, MetadataIsCompactJsonTextWithTheBackendsKeysForEachCase) {
  struct Case {
    const char* name;
    M metadata;
    const char* text;  // compared as JSON; "{}" also as text
  };
  // For a config fetch the phase names the stage reached, not its outcome: without a cache stage
  // it is remote_progress, with load it is cache_read_progress, and with save it is
  // cache_save_progress even though that save failed. The network name is written for ad callbacks
  // but left out for ad load and ad show, and a missing optional value drops its key instead of
  // giving null.
  const std::vector<Case> cases = {
      {"remote fetch", M{M::ConfigFetch{{StageResult::inProgress, std::nullopt}}}, R"({"phase":"remote_progress"})"},
      {"cache read", M{M::ConfigFetch{{StageResult::failure, CacheStageResult::load(StageResult::inProgress)}}},
       R"({"phase":"cache_read_progress"})"},
      {"cache save", M{M::ConfigFetch{{StageResult::success, CacheStageResult::save(StageResult::failure)}}},
       R"({"phase":"cache_save_progress"})"},
      {"network start", M{M::AdNetworkInit{"Vungle:preparing"}}, R"({"phase":"Vungle:preparing"})"},
      {"resync", M{M::Resync{"unit-9"}}, R"({"phase":"ad_units_resync","unitId":"unit-9"})"},
      {"callback with ad info", M{M::AdCallback{{"onAdClicked", "u", "AdMob"}}},
       R"({"phase":"onAdClicked","unitId":"u","network":"AdMob"})"},
      {"callback without ad info", M{M::AdCallback{{"onDismiss", std::nullopt, std::nullopt}}},
       R"({"phase":"onDismiss"})"},
      {"native ad", M{M::NativeAd{{"renderAd", "n", std::nullopt}}}, R"({"phase":"renderAd","unitId":"n"})"},
      {"ad load", M{M::AdLoadCrash{{"u", "loader_init", "background_immediate", 2.5, "Meta"}}},
       R"({"phase":"loader_init","unitId":"u","context":"background_immediate","adAge":2.5})"},
      {"ad show", M{M::AdShowCrash{{"rewarded_video", "r", 812.5, "AdMob"}}},
       R"({"adFormat":"rewarded_video","adUnitId":"r","latency":812.5})"},
      {"ad show without latency", M{M::AdShowCrash{{"interstitial", "i", std::nullopt, "AdMob"}}},
       R"({"adFormat":"interstitial","adUnitId":"i"})"},
      {"start-up", M{M::SdkInit{}}, "{}"},
  };
  for (const Case& c : cases) {
    // Every case uses the same checkpoint, so the shape of the text must follow from the kind of
    // metadata held, not from the checkpoint.
    const Json payload =
        CrashMarkerStore::crashEventPayload(CrashMarkerInfo{1, C::sdkInit, c.metadata, std::nullopt, "S"});
    ASSERT_TRUE(payload.contains("metadata")) << c.name;
    ASSERT_TRUE(payload["metadata"].is_string()) << c.name;
    const std::string text = payload["metadata"].get<std::string>();
    // Key order is ignored here, while the next check looks at the raw text, since parsing would
    // hide extra whitespace.
    EXPECT_EQ(testing::unorderedText(text), testing::unorderedText(c.text)) << c.name;
    EXPECT_TRUE(testing::isCompact(text)) << c.name << ": " << text;
    EXPECT_FALSE(payload.contains("lastLifecycleState")) << c.name;
  }
}

TEST_F(CrashEventPayloadTest, AMarkerWithoutMetadataOrWithMetadataThatCannotBeWrittenHasNoMetadataKey) {
  // The second value is invalid UTF-8: 0xC3 opens a two-byte sequence, but 0x28 is no continuation
  // byte. Failing to encode it must cost only the metadata, not the whole event.
  for (const std::optional<M>& metadata : {std::optional<M>{}, std::optional<M>{M{M::Resync{"\xc3\x28"}}}}) {
    const Json payload =
        CrashMarkerStore::crashEventPayload(CrashMarkerInfo{1, C::sdkInit, metadata, std::nullopt, "S"});
    EXPECT_FALSE(payload.contains("metadata"));
    // Four keys remain: session, checkpoint, crash time and detection time. The count also rules
    // out lifecycle keys, as the marker has no such event.
    EXPECT_EQ(payload.size(), 4u);
  }
}

}  // namespace
}  // namespace kivo
