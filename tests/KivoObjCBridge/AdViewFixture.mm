#import "tests/KivoObjCBridge/AdViewFixture.h"

@implementation AdViewTestDelegate
- (void)hear:(const char*)event from:(id)sender info:(KivoObjCAdInfo*)info {
  log->add(std::string(event) + " " + DelegateLog::adInfo(info) + (sender == view ? "" : " @otherView"));
}
- (void)hear:(const char*)event from:(id)sender error:(NSError*)error {
  log->add(std::string(event) + " " + DelegateLog::error(error) + (sender == view ? "" : " @otherView"));
}

- (void)bannerViewDidLoad:(KivoObjCBannerView*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didLoad" from:sender info:info];
}
- (void)bannerView:(KivoObjCBannerView*)sender didFailWithError:(NSError*)error {
  [self hear:"didFail" from:sender error:error];
}
- (void)bannerViewDidClick:(KivoObjCBannerView*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didClick" from:sender info:info];
}
- (void)bannerViewDidRecordImpression:(KivoObjCBannerView*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didRecordImpression" from:sender info:info];
}

- (void)lineBannerViewDidLoad:(KivoObjCLineBannerView*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didLoad" from:sender info:info];
}
- (void)lineBannerView:(KivoObjCLineBannerView*)sender didFailWithError:(NSError*)error {
  [self hear:"didFail" from:sender error:error];
}
- (void)lineBannerViewDidClick:(KivoObjCLineBannerView*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didClick" from:sender info:info];
}
- (void)lineBannerViewDidRecordImpression:(KivoObjCLineBannerView*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didRecordImpression" from:sender info:info];
}

- (void)nativeViewDidLoad:(KivoObjCNativeView*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didLoad" from:sender info:info];
}
- (void)nativeView:(KivoObjCNativeView*)sender didFailWithError:(NSError*)error {
  [self hear:"didFail" from:sender error:error];
}
- (void)nativeViewDidClick:(KivoObjCNativeView*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didClick" from:sender info:info];
}
- (void)nativeViewDidRecordImpression:(KivoObjCNativeView*)sender adInfo:(KivoObjCAdInfo*)info {
  [self hear:"didRecordImpression" from:sender info:info];
}
@end
