#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#import "KivoObjCBridge/Internal/AdInfoConversion.h"
#import "tests/KivoObjCBridge/ObjCTest.h"

namespace {

using kivo::KivoAdFormat;
using kivo::KivoAdInfoInternal;
using kivo::objc::makeObjCAdInfo;

class AdInfoConversionTest : public ObjCTest {};

TEST_F(AdInfoConversionTest, FormatsFoldIntoTheFiveObjectiveCFormats) {
  const struct {
    KivoAdFormat format;
    KivoObjCAdFormat expected;
  } cases[] = {
      {KivoAdFormat::banner, KivoObjCAdFormatBanner},
      {KivoAdFormat::mrec, KivoObjCAdFormatBanner},
      {KivoAdFormat::interstitial, KivoObjCAdFormatInterstitial},
      {KivoAdFormat::rewarded, KivoObjCAdFormatRewarded},
      {KivoAdFormat::native, KivoObjCAdFormatNative},
      {KivoAdFormat::lightPopup, KivoObjCAdFormatNative},
      {KivoAdFormat::appOpen, KivoObjCAdFormatAppOpen},
  };
  for (const auto& c : cases) {
    KivoObjCAdInfo* info = makeObjCAdInfo(KivoAdInfoInternal::make(c.format, "unit", std::nullopt, std::nullopt));
    EXPECT_EQ(info.adFormat, c.expected) << kivo::rawValue(c.format);
  }
}

TEST_F(AdInfoConversionTest, CarriesUnitAndLatencyButNeverTheNetwork) {
  KivoObjCAdInfo* info = makeObjCAdInfo(KivoAdInfoInternal::make(KivoAdFormat::rewarded, "보상-1", 12.5, "admob"));
  ASSERT_NE(info, nil);
  EXPECT_OBJC_EQ(info.adUnitId, @"보상-1");
  ASSERT_TRUE([info.latency isKindOfClass:[NSNumber class]]);
  EXPECT_EQ(info.latency.doubleValue, 12.5);
  EXPECT_EQ(info.adNetwork, nil);

  KivoObjCAdInfo* early = makeObjCAdInfo(KivoAdInfoInternal::make(KivoAdFormat::banner, "b-1", std::nullopt, "meta"));
  EXPECT_EQ(early.latency, nil);
  EXPECT_EQ(early.adNetwork, nil);
}

TEST_F(AdInfoConversionTest, NoAdInfoGivesNil) { EXPECT_EQ(makeObjCAdInfo(std::nullopt), nil); }

}  // namespace
