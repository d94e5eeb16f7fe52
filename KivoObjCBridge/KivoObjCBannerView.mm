#import "KivoObjCBridge/KivoObjCBannerView.h"

#include "Kivo/Formats/Banner/KivoAdBannerView.h"
#import "KivoObjCBridge/Base/Internal/TextConversion.h"
#import "KivoObjCBridge/Internal/BridgeError.h"
#import "KivoObjCBridge/Internal/FormatObjectRouter.h"
#import "KivoObjCBridge/Internal/WrapperMembers.h"
#import "KivoObjCBridge/UIKit/Internal/EdgePinning.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewControllerInternal.h"

namespace {

using Router = kivo::objc::FormatObjectRouter<id<KivoObjCBannerViewDelegate>, kivo::KivoAdBannerView>;

const kivo::objc::AdEventSelectors selectors = {
    .didLoad = @selector(bannerViewDidLoad:adInfo:),
    .didFail = @selector(bannerView:didFailWithError:),
    .didClick = @selector(bannerViewDidClick:adInfo:),
    .didRecordImpression = @selector(bannerViewDidRecordImpression:adInfo:),
};

kivo::KivoAdBannerSize makeBannerSize(KivoObjCBannerSize size) {
  return size == KivoObjCBannerSizeMrec ? kivo::KivoAdBannerSize::MREC : kivo::KivoAdBannerSize::banner;
}

}  // namespace

@implementation KivoObjCBannerView

- (instancetype)initWithUnitId:(NSString*)unitId bannerSize:(KivoObjCBannerSize)bannerSize autoLoad:(BOOL)autoLoad {
  self = [super initWithFrame:CGRectZero];
  if (self != nil) {
    kivo::KivoAdUnit unit{kivo::objc::makeStdString(unitId), std::nullopt};
    auto router = std::make_shared<Router>(
        self,
        [unit, size = makeBannerSize(bannerSize), autoLoad = autoLoad != NO] {
          return kivo::KivoAdBannerView::make(unit, size, autoLoad);
        },
        selectors, kivo::objc::bannerErrorDomain);
    _router = new std::shared_ptr<Router>(router);
    // Below required: the banner keeps its own ad size, centred, whatever size the host gives.
    kivo::objc::embedPinnedToEdges(self, router->inner(), platform::ui::LayoutPriority::defaultHigh);
  }
  return self;
}

- (instancetype)initWithUnitId:(NSString*)unitId bannerSize:(KivoObjCBannerSize)bannerSize {
  return [self initWithUnitId:unitId bannerSize:bannerSize autoLoad:YES];
}

KIVO_VIEW_UNAVAILABLE_INITIALIZERS

KIVO_WRAPPER_DELEGATE_MEMBERS(Router, KivoObjCBannerViewDelegate)

- (void)loadAd {
  kivo::objc::routerIn<Router>(_router).inner()->loadAd();
}

- (void)setRootViewController:(UIViewController*)rootViewController {
  kivo::objc::routerIn<Router>(_router).inner()->setRootViewController(
      kivo::objc::cxxViewControllerOf(rootViewController));
}

@end
