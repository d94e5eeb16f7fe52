#import "KivoObjCBridge/Internal/BridgeError.h"
#import "tests/KivoObjCBridge/ObjCTest.h"

namespace {

using namespace kivo::objc;

class BridgeErrorTest : public ObjCTest {};

TEST_F(BridgeErrorTest, DomainsAreTheBridgesOwn) {
  const struct {
    NSString* domain;
    NSString* text;
  } cases[] = {
      {errorDomain, @"com.kivo.objcbridge"},
      {bannerErrorDomain, @"com.kivo.objcbridge.banner"},
      {lineBannerErrorDomain, @"com.kivo.objcbridge.linebanner"},
      {nativeErrorDomain, @"com.kivo.objcbridge.native"},
      {lightPopupErrorDomain, @"com.kivo.objcbridge.lightpopup"},
      {lightPopupLoaderErrorDomain, @"com.kivo.objcbridge.lightpopup.loader"},
  };
  for (const auto& c : cases) EXPECT_OBJC_EQ(c.domain, c.text);
}

TEST_F(BridgeErrorTest, MessageOnlyFormsCarryJustTheDescription) {
  const struct {
    NSString* domain;
    NSInteger code;
    NSString* message;
  } cases[] = {
      {errorDomain, -3, @"Initialization failed"},
      {errorDomain, -24, @"Ad is not ready to show"},
      {bannerErrorDomain, -1, @"No fill"},
      {lightPopupLoaderErrorDomain, -1, @"광고 없음"},
  };
  for (const auto& c : cases) {
    NSError* error = makeBridgeError(c.domain, c.code, c.message);
    EXPECT_OBJC_EQ(error.domain, c.domain);
    EXPECT_EQ(error.code, c.code);
    EXPECT_OBJC_EQ(error.userInfo, @{NSLocalizedDescriptionKey : c.message});
    EXPECT_OBJC_EQ(error.localizedDescription, c.message);
  }
}

TEST_F(BridgeErrorTest, AdFormAddsUnitIdAndFormatNumber) {
  NSError* error =
      makeBridgeError(errorDomain, -7, @"No ad to show", ErrorAdContext{@"unit-9", KivoObjCAdFormatAppOpen});
  EXPECT_OBJC_EQ(error.domain, @"com.kivo.objcbridge");
  EXPECT_EQ(error.code, -7);
  EXPECT_OBJC_EQ(error.userInfo, (@{
                   NSLocalizedDescriptionKey : @"No ad to show",
                   @"adUnitId" : @"unit-9",
                   @"adFormat" : @4,
                 }));
  EXPECT_TRUE([[error.userInfo objectForKey:@"adFormat"] isKindOfClass:[NSNumber class]]);
  EXPECT_EQ([[error.userInfo objectForKey:@"adFormat"] integerValue], 4);
}

TEST_F(BridgeErrorTest, MissingTextsStillGiveEveryKey) {
  NSError* error = makeBridgeError(errorDomain, -1, nil, ErrorAdContext{nil, KivoObjCAdFormatRewarded});
  EXPECT_OBJC_EQ(error.userInfo, (@{NSLocalizedDescriptionKey : @"", @"adUnitId" : @"", @"adFormat" : @2}));
}

}  // namespace
