#pragma once

#import <Foundation/Foundation.h>

@class KivoObjCAdInfo;
@class KivoObjCInterstitialAd;

NS_ASSUME_NONNULL_BEGIN

// What an interstitial tells its host, on the main queue. The ad info is nil when the SDK had none
// for the event.
@protocol KivoObjCInterstitialAdDelegate <NSObject>
@optional
- (void)interstitialAdDidLoad:(KivoObjCInterstitialAd*)ad adInfo:(nullable KivoObjCAdInfo*)adInfo;
- (void)interstitialAdDidFailToLoad:(KivoObjCInterstitialAd*)ad error:(NSError*)error;
- (void)interstitialAdDidShow:(KivoObjCInterstitialAd*)ad adInfo:(nullable KivoObjCAdInfo*)adInfo;
// Also, at once and with nil ad info, for a show asked before any successful load.
- (void)interstitialAdDidFailToShow:(KivoObjCInterstitialAd*)ad
                             adInfo:(nullable KivoObjCAdInfo*)adInfo
                              error:(NSError*)error;
- (void)interstitialAdDidClick:(KivoObjCInterstitialAd*)ad adInfo:(nullable KivoObjCAdInfo*)adInfo;
- (void)interstitialAdDidRecordImpression:(KivoObjCInterstitialAd*)ad adInfo:(nullable KivoObjCAdInfo*)adInfo;
- (void)interstitialAdDidDismiss:(KivoObjCInterstitialAd*)ad adInfo:(nullable KivoObjCAdInfo*)adInfo;
@end

NS_ASSUME_NONNULL_END
