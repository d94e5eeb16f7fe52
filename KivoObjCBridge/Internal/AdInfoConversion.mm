#import "KivoObjCBridge/Internal/AdInfoConversion.h"

#import "KivoObjCBridge/Base/Internal/TextConversion.h"

namespace kivo::objc {

KivoObjCAdFormat makeObjCAdFormat(KivoAdFormat format) {
  switch (format) {
    case KivoAdFormat::banner:
    case KivoAdFormat::mrec:
      return KivoObjCAdFormatBanner;
    case KivoAdFormat::interstitial:
      return KivoObjCAdFormatInterstitial;
    case KivoAdFormat::rewarded:
      return KivoObjCAdFormatRewarded;
    case KivoAdFormat::native:
    case KivoAdFormat::lightPopup:
      return KivoObjCAdFormatNative;
    case KivoAdFormat::appOpen:
      return KivoObjCAdFormatAppOpen;
  }
  return KivoObjCAdFormatBanner;
}

KivoObjCAdInfo* makeObjCAdInfo(const std::optional<KivoAdInfo>& info) {
  if (!info) return nil;
  NSNumber* latency = info->latency ? [NSNumber numberWithDouble:*info->latency] : nil;
  return [[[KivoObjCAdInfo alloc] initWithAdFormat:makeObjCAdFormat(info->adFormat)
                                          adUnitId:makeNSString(info->adUnitId)
                                           latency:latency
                                         adNetwork:nil] autorelease];
}

}  // namespace kivo::objc
