#import "KivoObjCBridge/KivoObjCLightPopupAd.h"

#include <optional>
#include <utility>

#include "Kivo/Formats/LightPopup/KivoLightPopupAd.h"
#import "KivoObjCBridge/Base/Internal/Retained.h"
#import "KivoObjCBridge/Internal/BridgeError.h"
#import "KivoObjCBridge/Internal/DirectAdEvents.h"
#import "KivoObjCBridge/Internal/LightPopupAdInternal.h"
#import "KivoObjCBridge/Internal/LightPopupConfigurationConversion.h"
#import "KivoObjCBridge/Internal/WrapperMembers.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewControllerInternal.h"
#include "Platform/Runtime/MainRunLoop.h"

namespace {

using kivo::objc::Retained;
using AdInfo = std::optional<kivo::KivoAdInfo>;

// The popup's delegate calls, and the wrapper's hold on itself from a show until that showing has
// ended (dismissed, by whatever code, or failed to show): a host that did not keep the ad still
// hears it shown and dismissed.
class Router final : public kivo::objc::DelegateRouter<id<KivoObjCLightPopupAdDelegate>> {
 public:
  Router(id wrapper, std::shared_ptr<kivo::KivoLightPopupAd> ad) : DelegateRouter(wrapper), ad(std::move(ad)) {}

  const std::shared_ptr<kivo::KivoLightPopupAd> ad;

  // Once shared.
  void setupLightPopupListener() {
    using kivo::objc::inAutoreleasePool;
    auto& listener = ad->lightPopupAdListener();
    listener.onShown() = platform::bindWeak(this, inAutoreleasePool([](Router& router, const AdInfo& adInfo) {
                                              sendWithAdInfo(router, @selector(lightPopupAdDidShow:adInfo:), adInfo);
                                            }));
    listener.onDismiss() =
        platform::bindWeak(this, inAutoreleasePool([](Router& router, const AdInfo& adInfo) {
                             sendWithAdInfo(router, @selector(lightPopupAdDidDismiss:adInfo:), adInfo);
                             router.endShow();
                           }));
    listener.onFailedToShow() = platform::bindWeak(
        this, inAutoreleasePool([](Router& router, const AdInfo& adInfo, const kivo::KivoErrorPtr& error) {
          if (KivoObjCAdInfo* info = kivo::objc::makeObjCAdInfo(adInfo)) {
            router.send(@selector(lightPopupAd:didFailToShow:adInfo:),
                        kivo::objc::makeFormatError(kivo::objc::lightPopupErrorDomain, error), info);
          }
          router.endShow();
        }));
  }

  void show(UIViewController* controller) {
    const Retained<id> caller(wrapper());  // a failure told at once may let go of the last hold
    ++showsUnended_;
    if (!held_.get()) held_ = Retained<id>(wrapper());
    ad->show(kivo::objc::cxxViewControllerOf(controller));
  }

 private:
  // Each show ends once: refused with a failure to show, or dismissed after it was accepted. The
  // hold is let go on a later turn of the main queue: this runs inside the popup's own callback, and
  // the native ad goes with the wrapper.
  void endShow() {
    if (showsUnended_ > 0) --showsUnended_;
    if (showsUnended_ > 0 || !held_.get()) return;
    platform::MainQueue::async([held = std::move(held_)] {});
    held_ = Retained<id>();
  }

  int showsUnended_ = 0;
  Retained<id> held_;
};

}  // namespace

@implementation KivoObjCLightPopupAd

- (instancetype)kivo_initWithInternalAd:(std::shared_ptr<kivo::KivoLightPopupAd>)ad {
  self = [super init];
  if (self != nil) {
    auto router = std::make_shared<Router>(self, std::move(ad));
    router->setupLightPopupListener();
    _router = new std::shared_ptr<Router>(std::move(router));
  }
  return self;
}

- (instancetype)init {
  return kivo::objc::refuseUnavailableInit(self);
}

KIVO_WRAPPER_DELEGATE_MEMBERS(Router, KivoObjCLightPopupAdDelegate)

- (void)showFrom:(UIViewController*)viewController {
  kivo::objc::routerIn<Router>(_router).show(viewController);
}

- (void)setConfiguration:(KivoObjCLightPopupConfiguration*)configuration {
  kivo::objc::routerIn<Router>(_router).ad->setConfiguration(kivo::objc::makeLightPopupConfiguration(configuration));
}

- (const std::shared_ptr<kivo::KivoLightPopupAd>&)kivo_internalAd {
  return kivo::objc::routerIn<Router>(_router).ad;
}

@end

namespace kivo::objc {

KivoObjCLightPopupAd* makeObjCLightPopupAd(std::shared_ptr<KivoLightPopupAd> ad) {
  return [[[KivoObjCLightPopupAd alloc] kivo_initWithInternalAd:std::move(ad)] autorelease];
}

}  // namespace kivo::objc
