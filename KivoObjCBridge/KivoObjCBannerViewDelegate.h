#pragma once

#import <Foundation/Foundation.h>

@class KivoObjCAdInfo;
@class KivoObjCBannerView;

NS_ASSUME_NONNULL_BEGIN

// What a banner view tells its host, on the main thread, as it happens. Events that come without
// ad info are not told.
@protocol KivoObjCBannerViewDelegate <NSObject>
@optional
- (void)bannerViewDidLoad:(KivoObjCBannerView*)bannerView adInfo:(KivoObjCAdInfo*)adInfo;
// Domain "com.kivo.objcbridge.banner", code -1: the description says what went wrong.
- (void)bannerView:(KivoObjCBannerView*)bannerView didFailWithError:(NSError*)error;
- (void)bannerViewDidClick:(KivoObjCBannerView*)bannerView adInfo:(KivoObjCAdInfo*)adInfo;
- (void)bannerViewDidRecordImpression:(KivoObjCBannerView*)bannerView adInfo:(KivoObjCAdInfo*)adInfo;
@end

NS_ASSUME_NONNULL_END
