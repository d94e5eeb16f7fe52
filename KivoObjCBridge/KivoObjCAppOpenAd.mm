#import "KivoObjCBridge/KivoObjCAppOpenAd.h"

#include "Kivo/Formats/FullScreen/KivoAppOpenAdLoader.h"
#import "KivoObjCBridge/Internal/FullScreenAdInternal.h"
#import "KivoObjCBridge/Internal/FullScreenAdMethods.h"

namespace {

struct AppOpenFormat {
  using Loader = kivo::KivoAppOpenAdLoader;
  using Ad = kivo::KivoAppOpenAd;
  using Delegate = id<KivoObjCAppOpenAdDelegate>;
  static constexpr KivoObjCAdFormat adFormat = KivoObjCAdFormatAppOpen;

  static const kivo::objc::FullScreenSelectors& selectors() {
    static const kivo::objc::FullScreenSelectors selectors = {
      .didLoad = @selector(appOpenAdDidLoad:adInfo:),
      .didFailToLoad = @selector(appOpenAdDidFailToLoad:error:),
      .didShow = @selector(appOpenAdDidShow:adInfo:),
      .didFailToShow = @selector(appOpenAdDidFailToShow:adInfo:error:),
      .didEarnReward = nullptr,
      .didClick = @selector(appOpenAdDidClick:adInfo:),
      .didRecordImpression = @selector(appOpenAdDidRecordImpression:adInfo:),
      .didDismiss = @selector(appOpenAdDidDismiss:adInfo:),
    };
    return selectors;
  }
  static kivo::KivoAppOpenListener& displayListener(const Ad& ad) { return *ad.appOpenAdListener(); }
};

using Core = kivo::objc::FullScreenAdCore<AppOpenFormat>;

}  // namespace

@implementation KivoObjCAppOpenAd

KIVO_FULL_SCREEN_AD_METHODS(Core, KivoObjCAppOpenAdDelegate)

- (void)show {
  kivo::objc::routerIn<Core>(_router).show([](kivo::KivoAppOpenAd& ad) { ad.show(); });
}

@end
