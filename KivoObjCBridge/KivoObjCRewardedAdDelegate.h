#pragma once

#import <Foundation/Foundation.h>

@class KivoObjCAdInfo;
@class KivoObjCRewardedItem;
@class KivoObjCRewardedAd;

NS_ASSUME_NONNULL_BEGIN

// What a rewarded ad tells its host, on the main queue. The ad info is nil when the SDK had none
// for the event.
@protocol KivoObjCRewardedAdDelegate <NSObject>
@optional
- (void)rewardedAdDidLoad:(KivoObjCRewardedAd*)ad adInfo:(nullable KivoObjCAdInfo*)adInfo;
- (void)rewardedAdDidFailToLoad:(KivoObjCRewardedAd*)ad error:(NSError*)error;
- (void)rewardedAdDidShow:(KivoObjCRewardedAd*)ad adInfo:(nullable KivoObjCAdInfo*)adInfo;
// Also, at once and with nil ad info, for a show asked before any successful load.
- (void)rewardedAdDidFailToShow:(KivoObjCRewardedAd*)ad adInfo:(nullable KivoObjCAdInfo*)adInfo error:(NSError*)error;
// Only for a reward the ad-serving SDK names.
- (void)rewardedAdDidEarnReward:(KivoObjCRewardedAd*)ad
                         adInfo:(nullable KivoObjCAdInfo*)adInfo
                   rewardedItem:(KivoObjCRewardedItem*)rewardedItem;
- (void)rewardedAdDidClick:(KivoObjCRewardedAd*)ad adInfo:(nullable KivoObjCAdInfo*)adInfo;
- (void)rewardedAdDidRecordImpression:(KivoObjCRewardedAd*)ad adInfo:(nullable KivoObjCAdInfo*)adInfo;
- (void)rewardedAdDidDismiss:(KivoObjCRewardedAd*)ad adInfo:(nullable KivoObjCAdInfo*)adInfo;
@end

NS_ASSUME_NONNULL_END
