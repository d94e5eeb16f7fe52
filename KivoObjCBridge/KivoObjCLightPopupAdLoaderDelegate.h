#pragma once

#import <Foundation/Foundation.h>

@class KivoObjCAdInfo;
@class KivoObjCLightPopupAd;
@class KivoObjCLightPopupAdLoader;

NS_ASSUME_NONNULL_BEGIN

// What a light-popup loader tells its host, on the main thread, as it happens. Events that come
// without ad info are not told.
@protocol KivoObjCLightPopupAdLoaderDelegate <NSObject>
@optional
// A new ad for every successful load; its delegate is nil.
- (void)lightPopupAdLoaderDidLoad:(KivoObjCLightPopupAdLoader*)loader
                               ad:(KivoObjCLightPopupAd*)ad
                           adInfo:(KivoObjCAdInfo*)adInfo;
// Domain "com.kivo.objcbridge.lightpopup.loader", code -1: the description says what went wrong.
- (void)lightPopupAdLoader:(KivoObjCLightPopupAdLoader*)loader didFailWithError:(NSError*)error;
- (void)lightPopupAdLoaderDidClick:(KivoObjCLightPopupAdLoader*)loader adInfo:(KivoObjCAdInfo*)adInfo;
- (void)lightPopupAdLoaderDidRecordImpression:(KivoObjCLightPopupAdLoader*)loader adInfo:(KivoObjCAdInfo*)adInfo;
@end

NS_ASSUME_NONNULL_END
