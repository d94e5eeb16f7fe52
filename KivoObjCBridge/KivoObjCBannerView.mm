#import "KivoObjCBridge/KivoObjCBannerView.h"

#include "Kivo/Formats/Banner/KivoAdBannerView.h"
#import "KivoObjCBridge/Base/Internal/TextConversion.h"
#import "KivoObjCBridge/Internal/AdViewRouter.h"
#import "KivoObjCBridge/Internal/BridgeError.h"
#import "KivoObjCBridge/Internal/Unavailable.h"
#import "KivoObjCBridge/UIKit/Internal/EdgePinning.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewControllerInternal.h"

namespace {

using Router = kivo::objc::AdViewRouter<id<KivoObjCBannerViewDelegate>, kivo::KivoAdBannerView>;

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

- (instancetype)initWithFrame:(CGRect)frame {
  return kivo::objc::refuseUnavailableInit(self);
}

- (instancetype)init {
  return kivo::objc::refuseUnavailableInit(self);
}

- (instancetype)initWithCoder:(NSCoder*)coder {
  return kivo::objc::refuseUnavailableInit(self);
}

- (void)dealloc {
  delete static_cast<std::shared_ptr<Router>*>(_router);
  [super dealloc];
}

- (id<KivoObjCBannerViewDelegate>)delegate {
  return kivo::objc::routerIn<Router>(_router).delegate.get();
}

- (void)setDelegate:(id<KivoObjCBannerViewDelegate>)delegate {
  kivo::objc::routerIn<Router>(_router).delegate.set(delegate);
}

- (void)loadAd {
  kivo::objc::routerIn<Router>(_router).inner()->loadAd();
}

- (void)setRootViewController:(UIViewController*)rootViewController {
  kivo::objc::routerIn<Router>(_router).inner()->setRootViewController(
      kivo::objc::cxxViewControllerOf(rootViewController));
}

@end
