#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Kivo/Telemetry/Internal/AppState.h"
#include "Kivo/Telemetry/Internal/CrashMarkerCheckpoint.h"
#include "Kivo/Telemetry/Internal/StageResult.h"

namespace kivo {
namespace {

using C = CrashMarkerCheckpoint;

struct CheckpointRow {
  C checkpoint;
  const char* rawValue;
  std::optional<std::string> flagFile;
  bool initPhase;
};

// Declaration order.
const std::vector<CheckpointRow> kCheckpoints = {
    {C::sdkInit, "sdk_init", "kivo_crash_sdk_init.flag", true},
    {C::configFetch, "config_fetch", "kivo_crash_config_fetch.flag", true},
    {C::adNetworkInit, "ad_network_init", "kivo_crash_ad_network_init.flag", true},
    {C::adUnitsResync, "ad_units_resync", "kivo_crash_ad_units_resync.flag", false},
    {C::adCallback, "ad_callback", "kivo_crash_ad_callback.flag", false},
    {C::nativeAd, "native_ad", "kivo_crash_native_ad.flag", false},
    {C::adLoadCrash, "ad_load_crash", std::nullopt, false},
    {C::adShowCrash, "ad_show_crash", "kivo_crash_ad_show_crash.flag", false},
};

TEST(CrashMarkerCheckpointTest, CasesInDeclarationOrderWithRawValuesAndFlagFiles) {
  auto all = platform::allCases<C>();
  ASSERT_EQ(all.size(), kCheckpoints.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    const CheckpointRow& row = kCheckpoints[i];
    EXPECT_EQ(all[i], row.checkpoint) << i;
    EXPECT_EQ(platform::rawValue(row.checkpoint), row.rawValue);
    EXPECT_EQ(platform::fromRawValue<C>(row.rawValue), row.checkpoint);
    EXPECT_EQ(flagFileName(row.checkpoint), row.flagFile) << row.rawValue;
    EXPECT_EQ(isInitPhaseCheckpoint(row.checkpoint), row.initPhase) << row.rawValue;
  }
  EXPECT_EQ(std::vector<C>(initPhaseCheckpoints.begin(), initPhaseCheckpoints.end()),
            (std::vector<C>{C::sdkInit, C::configFetch, C::adNetworkInit}));
}

TEST(CrashMarkerCheckpointTest, OnlyExactRawValuesConvert) {
  for (const char* text : {"SDK_INIT", "sdkInit", "sdk_init ", "", "kivo_crash_sdk_init.flag"}) {
    EXPECT_EQ(platform::fromRawValue<C>(text), std::nullopt) << text;
  }
}

TEST(CrashMarkerCheckpointTest, StageResultAndAppStateRawValues) {
  EXPECT_EQ(platform::fromRawValue<StageResult>("success"), StageResult::success);
  EXPECT_EQ(platform::fromRawValue<StageResult>("failure"), StageResult::failure);
  EXPECT_EQ(platform::fromRawValue<StageResult>("skipped"), StageResult::skipped);
  EXPECT_EQ(platform::fromRawValue<StageResult>("inProgress"), StageResult::inProgress);
  for (const char* text : {"in_progress", "InProgress", "inprogress", "Success"}) {
    EXPECT_EQ(platform::fromRawValue<StageResult>(text), std::nullopt) << text;
  }
  EXPECT_EQ(platform::rawValue(AppState::background), "background");
  EXPECT_EQ(platform::rawValue(AppState::foreground), "foreground");
  EXPECT_EQ(platform::fromRawValue<AppState>("Foreground"), std::nullopt);
}

}  // namespace
}  // namespace kivo
