#import "KivoObjCBridge/KivoObjCLightPopupAdLoader.h"

#include <optional>

#include "Kivo/Formats/LightPopup/KivoLightPopupAdLoader.h"
#import "KivoObjCBridge/Base/Internal/TextConversion.h"
#import "KivoObjCBridge/Internal/BridgeError.h"
#import "KivoObjCBridge/Internal/FormatObjectRouter.h"
#import "KivoObjCBridge/Internal/LightPopupAdInternal.h"
#import "KivoObjCBridge/Internal/WrapperMembers.h"

namespace {

using Router = kivo::objc::FormatObjectRouter<id<KivoObjCLightPopupAdLoaderDelegate>, kivo::KivoLightPopupAdLoader>;

const kivo::objc::AdEventSelectors selectors = {
    .didLoad = @selector(lightPopupAdLoaderDidLoad:ad:adInfo:),
    .didFail = @selector(lightPopupAdLoader:didFailWithError:),
    .didClick = @selector(lightPopupAdLoaderDidClick:adInfo:),
    .didRecordImpression = @selector(lightPopupAdLoaderDidRecordImpression:adInfo:),
};

}  // namespace

@implementation KivoObjCLightPopupAdLoader

- (instancetype)initWithUnitId:(NSString*)unitId {
  self = [super init];
  if (self != nil) {
    kivo::KivoAdUnit unit{kivo::objc::makeStdString(unitId), std::nullopt};
    auto router = std::make_shared<Router>(
        self, [unit] { return kivo::KivoLightPopupAdLoader::make(unit); }, selectors,
        kivo::objc::lightPopupLoaderErrorDomain);
    // A loaded popup comes in a new wrapper of its own, handed over only with its ad info.
    router->inner()->listener().onAdLoadSuccess = platform::bindWeak(
        router.get(), kivo::objc::inAutoreleasePool([](Router& owner, const std::shared_ptr<kivo::KivoLightPopupAd>& ad,
                                                       const std::optional<kivo::KivoAdInfo>& adInfo) {
          KivoObjCLightPopupAd* wrapper = kivo::objc::makeObjCLightPopupAd(ad);
          if (KivoObjCAdInfo* info = kivo::objc::makeObjCAdInfo(adInfo)) owner.send(selectors.didLoad, wrapper, info);
        }));
    _router = new std::shared_ptr<Router>(std::move(router));
  }
  return self;
}

- (instancetype)init {
  return kivo::objc::refuseUnavailableInit(self);
}

KIVO_WRAPPER_DELEGATE_MEMBERS(Router, KivoObjCLightPopupAdLoaderDelegate)

- (void)loadAd {
  kivo::objc::routerIn<Router>(_router).inner()->loadAd();
}

@end
