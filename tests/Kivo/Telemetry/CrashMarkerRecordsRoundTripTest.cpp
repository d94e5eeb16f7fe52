#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "Kivo/Telemetry/Internal/AdLoadTracker.h"
#include "Kivo/Telemetry/Internal/CrashMarkerInfo.h"
#include "Platform/Json/EncodingError.h"
#include "Platform/Json/JsonCoding.h"

namespace kivo {
namespace {

using platform::Json;
using M = CheckpointMetadata;

bool containsNull(const Json& json) {
  if (json.is_null()) return true;
  for (const auto& element : json) {
    if (element.is_structured() || element.is_null()) {
      if (containsNull(element)) return true;
    }
  }
  return false;
}

struct RoundTripCase {
  std::string name;
  std::function<void()> run;
  friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }
};

template <class T>
RoundTripCase roundTrip(std::string name, T record) {
  return {std::move(name), [record] {
            platform::Result<platform::Bytes> bytes = platform::encodeJson(record);
            ASSERT_TRUE(bytes) << bytes.error()->localizedDescription();
            EXPECT_FALSE(containsNull(*platform::parseJson(*bytes))) << platform::stringOf(*bytes);
            platform::Result<T> decoded = platform::decodeJson<T>(*bytes);
            ASSERT_TRUE(decoded) << decoded.error()->localizedDescription() << " in " << platform::stringOf(*bytes);
            EXPECT_TRUE(*decoded == record) << platform::stringOf(*bytes);
          }};
}

class RoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, DecodesToTheSameRecordAndWritesNoNull) { GetParam().run(); }

const AdMetaData kFullAdMeta{"onAdDismissedFullScreenContent", "unit-1", "AdMob"};
const AdShowCrashMetadata kShow{"rewarded_video", "unit-2", 1234.5, "Meta"};
const AdLoadCrashMetadata kLoadCrash{"unit-3", "loader_init", "background_immediate", -0.25, "Pangle"};

INSTANTIATE_TEST_SUITE_P(
    Records, RoundTripTest,
    testing::Values(
        roundTrip("MarkerFull",
                  CrashMarkerInfo{1700000000.125, CrashMarkerCheckpoint::adShowCrash, M{M::AdShowCrash{kShow}},
                                  AppLifecycleEvent{1699999999.5, AppState::background}, "session-1"}),
        roundTrip("MarkerMinimal", CrashMarkerInfo{0, CrashMarkerCheckpoint::sdkInit, {}, {}, ""}),
        roundTrip("MarkerBefore1970",
                  CrashMarkerInfo{
                      -12345.678, CrashMarkerCheckpoint::adLoadCrash, M{M::AdLoadCrash{kLoadCrash}}, {}, "s"}),
        roundTrip("MetadataConfigFetch",
                  M{M::ConfigFetch{{StageResult::success, CacheStageResult::save(StageResult::inProgress)}}}),
        roundTrip("MetadataConfigFetchWithoutCache", M{M::ConfigFetch{{StageResult::inProgress, std::nullopt}}}),
        roundTrip("MetadataAdNetworkInit", M{M::AdNetworkInit{"AppLovin:preparing"}}),
        roundTrip("MetadataResync", M{M::Resync{"unit-9"}}),
        roundTrip("MetadataAdCallback", M{M::AdCallback{kFullAdMeta}}),
        roundTrip("MetadataNativeAd", M{M::NativeAd{{"bindViews", std::nullopt, std::nullopt}}}),
        roundTrip("MetadataAdLoadCrash", M{M::AdLoadCrash{kLoadCrash}}),
        roundTrip("MetadataAdShowCrash", M{M::AdShowCrash{{"banner", "u", std::nullopt, std::nullopt}}}),
        roundTrip("MetadataSdkInit", M{M::SdkInit{}}),
        roundTrip("ConfigFetchLoadFailure",
                  ConfigFetchMetadata{StageResult::failure, CacheStageResult::load(StageResult::skipped)}),
        roundTrip("CacheLoad", CacheStageResult::load(StageResult::failure)),
        roundTrip("CacheSave", CacheStageResult::save(StageResult::success)), roundTrip("AdMetaFull", kFullAdMeta),
        roundTrip("AdMetaPhaseOnly", AdMetaData{"renderAd", {}, {}}), roundTrip("AdLoadCrash", kLoadCrash),
        roundTrip("AdLoadCrashWithoutNetwork", AdLoadCrashMetadata{"u", "start", "foreground", 1e-9, std::nullopt}),
        roundTrip("AdShowCrash", kShow),
        roundTrip("AppLifecycleForeground", AppLifecycleEvent{0.5, AppState::foreground}),
        roundTrip("TrackerEmpty", AdLoadTracker{}),
        roundTrip("TrackerOrdered", AdLoadTracker{{{"zeta", {"start", 100.25, std::nullopt}},
                                                   {"alpha", {"load", -1, "AdMob"}},
                                                   {"광고", {"sync", 3, std::nullopt}}}}),
        roundTrip("LoadInfo", AdLoadTracker::LoadInfo{"loader_init", 1700000000.999, "Unity"})),
    [](const auto& info) { return info.param.name; });

TEST(CrashMarkerRecordsEncodingTest, WritesTheDocumentedObjects) {
  struct Row {
    std::function<platform::Result<platform::Bytes>()> encode;
    const char* expected;
  };
  const Row rows[] = {
      {[] { return platform::encodeJson(M{M::SdkInit{}}); }, R"({"type": "sdkInit"})"},
      {[] { return platform::encodeJson(M{M::Resync{"u"}}); }, R"({"type": "resync", "resync": "u"})"},
      {[] { return platform::encodeJson(CacheStageResult::save(StageResult::inProgress)); },
       R"({"type": "save", "result": "inProgress"})"},
      {[] {
         return platform::encodeJson(CrashMarkerInfo{5, CrashMarkerCheckpoint::nativeAd, {}, {}, "s"});
       },
       R"({"timestamp": 5.0, "checkpoint": "native_ad", "sessionId": "s"})"},
      {[] { return platform::encodeJson(AdLoadTracker{}); }, R"({"loadingAds": {}})"},
      {[] {
         return platform::encodeJson(AppLifecycleEvent{-1.5, AppState::background});
       },
       R"({"state": "background", "timestamp": -1.5})"},
  };
  for (const Row& row : rows) {
    platform::Result<platform::Bytes> bytes = row.encode();
    ASSERT_TRUE(bytes) << row.expected;
    // Key order is free: compare as unordered objects.
    EXPECT_EQ(nlohmann::json::parse(platform::stringOf(*bytes)), nlohmann::json::parse(row.expected));
  }
}

template <class T>
platform::ErrorPtr encodingError(const T& record) {
  platform::Result<platform::Bytes> bytes = platform::encodeJson(record);
  return bytes ? nullptr : bytes.error();
}

TEST(CrashMarkerRecordsEncodingTest, NonFiniteNumberFailsTheWholeRecord) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::function<platform::ErrorPtr()> encodings[] = {
      [] {
        return encodingError(CrashMarkerInfo{std::nan(""), CrashMarkerCheckpoint::sdkInit, {}, {}, "s"});
      },
      [inf] {
        return encodingError(CrashMarkerInfo{
            1, CrashMarkerCheckpoint::adShowCrash, M{M::AdShowCrash{{"banner", "u", inf, std::nullopt}}}, {}, "s"});
      },
      [inf] {
        return encodingError(
            CrashMarkerInfo{1, CrashMarkerCheckpoint::sdkInit, {}, AppLifecycleEvent{-inf, AppState::background}, "s"});
      },
      [inf] {
        return encodingError(AdLoadTracker{{{"a", {"start", 1, {}}}, {"b", {"load", inf, {}}}}});
      },
      [inf] {
        return encodingError(AdLoadCrashMetadata{"u", "load", "foreground", inf, {}});
      },
  };
  for (const auto& encode : encodings) {
    platform::ErrorPtr error = encode();
    ASSERT_TRUE(error);
    EXPECT_TRUE(platform::errorAs<platform::EncodingError>(error)) << error->localizedDescription();
  }
}

}  // namespace
}  // namespace kivo
