#include <gtest/gtest.h>

#import "KivoObjCBridge/Internal/RawValue.h"

namespace {

using kivo::objc::adFormatFromRawValue;
using kivo::objc::logLevelFromRawValue;

TEST(RawValueTest, LogLevelAcceptsZeroToTwo) {
  const struct {
    NSInteger raw;
    std::optional<KivoObjCLogLevel> expected;
  } cases[] = {
      {0, KivoObjCLogLevelOff}, {1, KivoObjCLogLevelError}, {2, KivoObjCLogLevelDebug},   {-1, std::nullopt},
      {3, std::nullopt},        {7, std::nullopt},          {NSIntegerMin, std::nullopt}, {NSIntegerMax, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(logLevelFromRawValue(c.raw), c.expected) << c.raw;
}

TEST(RawValueTest, AdFormatAcceptsZeroToFour) {
  const struct {
    NSInteger raw;
    std::optional<KivoObjCAdFormat> expected;
  } cases[] = {
      {0, KivoObjCAdFormatBanner}, {1, KivoObjCAdFormatInterstitial}, {2, KivoObjCAdFormatRewarded},
      {3, KivoObjCAdFormatNative}, {4, KivoObjCAdFormatAppOpen},      {-1, std::nullopt},
      {5, std::nullopt},           {NSIntegerMin, std::nullopt},      {NSIntegerMax, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(adFormatFromRawValue(c.raw), c.expected) << c.raw;
}

}  // namespace
