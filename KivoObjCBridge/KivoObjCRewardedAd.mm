#import "KivoObjCBridge/KivoObjCRewardedAd.h"

#include "Kivo/Formats/FullScreen/KivoRewardedAdLoader.h"
#import "KivoObjCBridge/Internal/FullScreenAdInternal.h"
#import "KivoObjCBridge/Internal/FullScreenAdMethods.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewControllerInternal.h"

namespace {

struct RewardedFormat {
  using Loader = kivo::KivoRewardedAdLoader;
  using Ad = kivo::KivoRewardedAd;
  using Delegate = id<KivoObjCRewardedAdDelegate>;
  static constexpr KivoObjCAdFormat adFormat = KivoObjCAdFormatRewarded;

  static const kivo::objc::FullScreenSelectors& selectors() {
    static const kivo::objc::FullScreenSelectors selectors = {
      .didLoad = @selector(rewardedAdDidLoad:adInfo:),
      .didFailToLoad = @selector(rewardedAdDidFailToLoad:error:),
      .didShow = @selector(rewardedAdDidShow:adInfo:),
      .didFailToShow = @selector(rewardedAdDidFailToShow:adInfo:error:),
      .didEarnReward = @selector(rewardedAdDidEarnReward:adInfo:rewardedItem:),
      .didClick = @selector(rewardedAdDidClick:adInfo:),
      .didRecordImpression = @selector(rewardedAdDidRecordImpression:adInfo:),
      .didDismiss = @selector(rewardedAdDidDismiss:adInfo:),
    };
    return selectors;
  }
  static kivo::KivoRewardedListener& displayListener(const Ad& ad) { return *ad.rewardedAdListener(); }
};

using Core = kivo::objc::FullScreenAdCore<RewardedFormat>;

}  // namespace

@implementation KivoObjCRewardedAd

KIVO_FULL_SCREEN_AD_METHODS(Core, KivoObjCRewardedAdDelegate)

- (void)setPlacement:(NSString*)placement {
  if (const auto& ad = kivo::objc::routerIn<Core>(_router).loadedAd())
    ad->setPlacement(kivo::objc::makeStdString(placement));
}

- (void)setCustomData:(NSString*)customData {
  if (const auto& ad = kivo::objc::routerIn<Core>(_router).loadedAd())
    ad->setCustomData(kivo::objc::makeStdString(customData));
}

- (void)showFrom:(UIViewController*)viewController {
  kivo::objc::routerIn<Core>(_router).show(
      [viewController](kivo::KivoRewardedAd& ad) { ad.show(kivo::objc::cxxViewControllerOf(viewController)); });
}

@end
