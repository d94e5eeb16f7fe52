/*
 * Checks the small value types that describe ads: the format and its two spellings, the precision
 * of a revenue figure, the ad unit and the ad info. Lookups from raw values are exact and give
 * nothing for an unknown value. The network name of an ad info is reached through the internal
 * helper functions and belongs to each copy separately.
 */
#include <gtest/gtest.h>

#include "Kivo/Values/Internal/KivoAdFormatInternal.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Kivo/Values/Internal/PrecisionType.h"
#include "Kivo/Values/KivoAdFormat.h"
#include "Kivo/Values/KivoAdInfo.h"
#include "Kivo/Values/KivoAdUnit.h"

namespace kivo {
namespace {

TEST(KivoAdFormatTest, RawValuesAndAnalyticsNames) {
  struct Case {
    KivoAdFormat format;
    const char* raw;
    const char* analytics;
  };
  // The raw value and the analytics name agree for some formats and differ for others: rewarded
  // has the raw value "rewarded" but the analytics name "rewarded_video". Only the raw value is
  // looked up in reverse.
  for (const Case& c : {
           Case{KivoAdFormat::banner, "banner", "banner"},
           Case{KivoAdFormat::mrec, "mrec", "mrec"},
           Case{KivoAdFormat::interstitial, "interstitial", "interstitial"},
           Case{KivoAdFormat::rewarded, "rewarded", "rewarded_video"},
           Case{KivoAdFormat::native, "native", "native"},
           Case{KivoAdFormat::lightPopup, "lightPopup", "light_poup"},
           Case{KivoAdFormat::appOpen, "appOpen", "app_open"},
       }) {
    EXPECT_EQ(rawValue(c.format), c.raw);
    EXPECT_EQ(analyticsName(c.format), c.analytics);
    EXPECT_EQ(fromRawValue<KivoAdFormat>(c.raw), c.format) << c.raw;
  }
}

TEST(KivoAdFormatTest, OnlyTheExactRawValueNamesAFormat) {
  // Matching is case-sensitive and trims no spaces, and analytics names that differ from the raw
  // value are not accepted.
  for (const char* text :
       {"light_poup", "LightPopup", "lightpopup", "", "rewarded_video", "app_open", "Banner", " banner", "banner "}) {
    EXPECT_FALSE(fromRawValue<KivoAdFormat>(text)) << '"' << text << '"';
  }
}

TEST(PrecisionTypeTest, RawValues) {
  struct Case {
    int raw;
    std::optional<PrecisionType> precision;
  };
  // Numbers outside 0 to 3 give no value here, not unknown. Falling back to unknown is left to the
  // code that builds the revenue info.
  for (const Case& c :
       {Case{0, PrecisionType::unknown}, Case{1, PrecisionType::estimated}, Case{2, PrecisionType::publisherProvided},
        Case{3, PrecisionType::exact}, Case{4, std::nullopt}, Case{-1, std::nullopt}, Case{7, std::nullopt}}) {
    EXPECT_EQ(fromRawValue<PrecisionType>(c.raw), c.precision) << c.raw;
    if (c.precision) {
      EXPECT_EQ(rawValue(*c.precision), c.raw);
    }
  }
}

TEST(KivoAdUnitTest, EmptyUnitWithoutPlacementIsAValue) {
  const KivoAdUnit unit{"", std::nullopt};
  EXPECT_EQ(unit.unitId, "");
  EXPECT_FALSE(unit.placement);
  const KivoAdUnit placed{"unit-1", "home"};
  EXPECT_EQ(placed.placement, "home");
}

TEST(KivoAdInfoTest, RequestInfoHasNeitherLatencyNorNetwork) {
  const KivoAdInfo request = KivoAdInfoInternal::make(KivoAdFormat::interstitial, "unit-1", std::nullopt, std::nullopt);
  EXPECT_EQ(request.adFormat, KivoAdFormat::interstitial);
  EXPECT_EQ(request.adUnitId, "unit-1");
  EXPECT_FALSE(request.latency);
  EXPECT_FALSE(KivoAdInfoInternal::adNetwork(request));
}

TEST(KivoAdInfoTest, NetworkIsInternalAndTravelsWithCopies) {
  // A latency of 0.0 is a present value and must stay distinct from the missing latency of a
  // request.
  KivoAdInfo loaded = KivoAdInfoInternal::make(KivoAdFormat::banner, "unit-2", 0.0, "AdMob Network");
  EXPECT_EQ(loaded.latency, 0.0);
  const KivoAdInfo copy = loaded;
  EXPECT_EQ(KivoAdInfoInternal::adNetwork(copy), "AdMob Network");
  // Clearing the name on the original after the copy was made must leave the copy's name in place.
  KivoAdInfoInternal::setAdNetwork(loaded, std::nullopt);
  EXPECT_FALSE(KivoAdInfoInternal::adNetwork(loaded));
  EXPECT_EQ(KivoAdInfoInternal::adNetwork(copy), "AdMob Network");
}

}  // namespace
}  // namespace kivo
