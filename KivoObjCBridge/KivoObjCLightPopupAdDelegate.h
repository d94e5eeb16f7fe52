#pragma once

#import <Foundation/Foundation.h>

@class KivoObjCAdInfo;
@class KivoObjCLightPopupAd;

NS_ASSUME_NONNULL_BEGIN

// What a light popup tells its host, on the main thread, as it happens. Events that come without ad
// info are not told.
@protocol KivoObjCLightPopupAdDelegate <NSObject>
@optional
- (void)lightPopupAdDidShow:(KivoObjCLightPopupAd*)ad adInfo:(KivoObjCAdInfo*)adInfo;
- (void)lightPopupAdDidDismiss:(KivoObjCLightPopupAd*)ad adInfo:(KivoObjCAdInfo*)adInfo;
// Domain "com.kivo.objcbridge.lightpopup", code -1: the description says why (already on screen,
// nothing to present from...).
- (void)lightPopupAd:(KivoObjCLightPopupAd*)ad didFailToShow:(NSError*)error adInfo:(KivoObjCAdInfo*)adInfo;
@end

NS_ASSUME_NONNULL_END
