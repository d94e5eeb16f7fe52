#import "KivoObjCBridge/KivoObjCInterstitialAd.h"

#include "Kivo/Formats/FullScreen/KivoInterstitialAdLoader.h"
#import "KivoObjCBridge/Internal/FullScreenAdInternal.h"
#import "KivoObjCBridge/Internal/FullScreenAdMethods.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewControllerInternal.h"

namespace {

struct InterstitialFormat {
  using Loader = kivo::KivoInterstitialAdLoader;
  using Ad = kivo::KivoInterstitialAd;
  using Delegate = id<KivoObjCInterstitialAdDelegate>;
  static constexpr KivoObjCAdFormat adFormat = KivoObjCAdFormatInterstitial;

  static const kivo::objc::FullScreenSelectors& selectors() {
    static const kivo::objc::FullScreenSelectors selectors = {
      .didLoad = @selector(interstitialAdDidLoad:adInfo:),
      .didFailToLoad = @selector(interstitialAdDidFailToLoad:error:),
      .didShow = @selector(interstitialAdDidShow:adInfo:),
      .didFailToShow = @selector(interstitialAdDidFailToShow:adInfo:error:),
      .didEarnReward = nullptr,
      .didClick = @selector(interstitialAdDidClick:adInfo:),
      .didRecordImpression = @selector(interstitialAdDidRecordImpression:adInfo:),
      .didDismiss = @selector(interstitialAdDidDismiss:adInfo:),
    };
    return selectors;
  }
  static kivo::KivoInterstitialListener& displayListener(const Ad& ad) { return *ad.interstitialListener(); }
};

using Core = kivo::objc::FullScreenAdCore<InterstitialFormat>;

}  // namespace

@implementation KivoObjCInterstitialAd

KIVO_FULL_SCREEN_AD_METHODS(Core, KivoObjCInterstitialAdDelegate)

- (void)showFrom:(UIViewController*)viewController {
  kivo::objc::routerIn<Core>(_router).show(
      [viewController](kivo::KivoInterstitialAd& ad) { ad.show(kivo::objc::cxxViewControllerOf(viewController)); });
}

@end
