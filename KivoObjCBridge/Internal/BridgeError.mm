#import "KivoObjCBridge/Internal/BridgeError.h"

namespace kivo::objc {

NSString* const errorDomain = @"com.kivo.objcbridge";
NSString* const bannerErrorDomain = @"com.kivo.objcbridge.banner";
NSString* const lineBannerErrorDomain = @"com.kivo.objcbridge.linebanner";
NSString* const nativeErrorDomain = @"com.kivo.objcbridge.native";
NSString* const lightPopupErrorDomain = @"com.kivo.objcbridge.lightpopup";
NSString* const lightPopupLoaderErrorDomain = @"com.kivo.objcbridge.lightpopup.loader";

NSError* makeBridgeError(NSString* domain, NSInteger code, NSString* message, std::optional<ErrorAdContext> ad) {
  // A nil value would make the dictionary raise; an empty text keeps every listed key present.
  id keys[3] = {NSLocalizedDescriptionKey, @"adUnitId", @"adFormat"};
  id values[3] = {message ?: @"", nil, nil};
  NSUInteger count = 1;
  if (ad) {
    values[1] = ad->adUnitId ?: @"";
    values[2] = [NSNumber numberWithInteger:ad->adFormat];
    count = 3;
  }
  NSDictionary* userInfo = [NSDictionary dictionaryWithObjects:values forKeys:keys count:count];
  return [NSError errorWithDomain:domain code:code userInfo:userInfo];
}

}  // namespace kivo::objc
