#pragma once

#import <Foundation/Foundation.h>

@class KivoObjCAdInfo;
@class KivoObjCLineBannerView;

NS_ASSUME_NONNULL_BEGIN

// What a line banner view tells its host, on the main thread, as it happens. Events that come
// without ad info are not told.
@protocol KivoObjCLineBannerViewDelegate <NSObject>
@optional
- (void)lineBannerViewDidLoad:(KivoObjCLineBannerView*)lineBannerView adInfo:(KivoObjCAdInfo*)adInfo;
// Domain "com.kivo.objcbridge.linebanner", code -1: the description says what went wrong.
- (void)lineBannerView:(KivoObjCLineBannerView*)lineBannerView didFailWithError:(NSError*)error;
- (void)lineBannerViewDidClick:(KivoObjCLineBannerView*)lineBannerView adInfo:(KivoObjCAdInfo*)adInfo;
- (void)lineBannerViewDidRecordImpression:(KivoObjCLineBannerView*)lineBannerView adInfo:(KivoObjCAdInfo*)adInfo;
@end

NS_ASSUME_NONNULL_END
