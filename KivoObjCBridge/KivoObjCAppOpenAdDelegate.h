#pragma once

#import <Foundation/Foundation.h>

@class KivoObjCAdInfo;
@class KivoObjCAppOpenAd;

NS_ASSUME_NONNULL_BEGIN

// What an app-open ad tells its host, on the main queue. The ad info is nil when the SDK had none
// for the event.
@protocol KivoObjCAppOpenAdDelegate <NSObject>
@optional
- (void)appOpenAdDidLoad:(KivoObjCAppOpenAd*)ad adInfo:(nullable KivoObjCAdInfo*)adInfo;
- (void)appOpenAdDidFailToLoad:(KivoObjCAppOpenAd*)ad error:(NSError*)error;
- (void)appOpenAdDidShow:(KivoObjCAppOpenAd*)ad adInfo:(nullable KivoObjCAdInfo*)adInfo;
// Also, at once and with nil ad info, for a show asked before any successful load.
- (void)appOpenAdDidFailToShow:(KivoObjCAppOpenAd*)ad adInfo:(nullable KivoObjCAdInfo*)adInfo error:(NSError*)error;
- (void)appOpenAdDidClick:(KivoObjCAppOpenAd*)ad adInfo:(nullable KivoObjCAdInfo*)adInfo;
- (void)appOpenAdDidRecordImpression:(KivoObjCAppOpenAd*)ad adInfo:(nullable KivoObjCAdInfo*)adInfo;
- (void)appOpenAdDidDismiss:(KivoObjCAppOpenAd*)ad adInfo:(nullable KivoObjCAdInfo*)adInfo;
@end

NS_ASSUME_NONNULL_END
