#import "KivoObjCBridge/Internal/ErrorConversion.h"
#import "tests/KivoObjCBridge/ObjCTest.h"

namespace {

using kivo::KivoError;
using namespace kivo::objc;

class ErrorConversionTest : public ObjCTest {};

TEST_F(ErrorConversionTest, StartUpFailureCarriesCodeAndMessageOnly) {
  NSError* shared = makeInitializationError(KivoError::initializationFailed());
  EXPECT_OBJC_EQ(shared.domain, @"com.kivo.objcbridge");
  EXPECT_EQ(shared.code, -3);
  EXPECT_OBJC_EQ(shared.userInfo, @{NSLocalizedDescriptionKey : @"Initialization failed"});

  NSError* unconfigured = makeInitializationError(
      KivoError::make(KivoError::Code::initializationFailed, "KivoAppKey not found in Info.plist"));
  EXPECT_EQ(unconfigured.code, -3);
  EXPECT_OBJC_EQ(unconfigured.localizedDescription, @"KivoAppKey not found in Info.plist");
}

TEST_F(ErrorConversionTest, NoStartUpErrorGivesNil) { EXPECT_EQ(makeInitializationError(nullptr), nil); }

TEST_F(ErrorConversionTest, FullScreenFailureNamesItsAd) {
  const struct {
    KivoError::Code code;
    NSInteger expected;
    KivoObjCAdFormat format;
  } cases[] = {
      {KivoError::Code::noFill, 204, KivoObjCAdFormatInterstitial},
      {KivoError::Code::fullscreenAdAlreadyShowing, -23, KivoObjCAdFormatRewarded},
      {KivoError::Code::networkTimeout, -1001, KivoObjCAdFormatAppOpen},
      {KivoError::Code::invalidAdUnitIdentifier, -5603, KivoObjCAdFormatInterstitial},
  };
  for (const auto& c : cases) {
    NSError* error = makeObjCError(KivoError(c.code, "광고 없음"), ErrorAdContext{@"unit-5", c.format});
    EXPECT_OBJC_EQ(error.domain, @"com.kivo.objcbridge");
    EXPECT_EQ(error.code, c.expected);
    EXPECT_OBJC_EQ(error.userInfo, (@{
                     NSLocalizedDescriptionKey : @"광고 없음",
                     @"adUnitId" : @"unit-5",
                     @"adFormat" : [NSNumber numberWithInteger:c.format],
                   }));
  }
}

}  // namespace
