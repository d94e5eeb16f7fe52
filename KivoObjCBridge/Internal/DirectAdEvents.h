#pragma once

#import <Foundation/Foundation.h>

#include <optional>

#include "Kivo/Values/KivoAdInfo.h"
#include "Kivo/Values/KivoAdListener.h"
#include "Kivo/Values/KivoError.h"
#import "KivoObjCBridge/Base/Internal/TextConversion.h"
#import "KivoObjCBridge/Internal/AdInfoConversion.h"
#import "KivoObjCBridge/Internal/BridgeError.h"
#import "KivoObjCBridge/Internal/DelegateRouter.h"
#include "Platform/Base/BindWeak.h"

namespace kivo::objc {

// The delegate methods a view or the light-popup loader has for its load listener's four events;
// the first argument of each is the wrapper.
struct AdEventSelectors {
  SEL didLoad;              // adInfo
  SEL didFail;              // error
  SEL didClick;             // adInfo
  SEL didRecordImpression;  // adInfo
};

// Calls `selector` with the ad info now; nothing when there is none.
template <class Router>
void sendWithAdInfo(const Router& router, SEL selector, const std::optional<KivoAdInfo>& adInfo) {
  if (KivoObjCAdInfo* info = makeObjCAdInfo(adInfo)) router.send(selector, info);
}

// A view's or a light popup's failure: the message under `domain`, code -1; the SDK's code stays
// behind.
inline NSError* makeFormatError(NSString* domain, const KivoErrorPtr& error) {
  return makeBridgeError(domain, -1, makeNSString((error ? error : KivoError::unspecified())->message()));
}

// Routes the four events of `listener` to the delegate of `router` (a DelegateRouter already
// shared), directly, on the listener's thread: load success, click and impression with their ad
// info and not at all without one, a load failure as makeFormatError(errorDomain, ...).
template <class Router, class Loaded>
void routeAdEventsDirectly(Router* router, KivoAdListener<Loaded>& listener, const AdEventSelectors& selectors,
                           NSString* errorDomain) {
  using AdInfo = std::optional<KivoAdInfo>;
  const auto withAdInfo = [router](SEL selector) {
    return platform::bindWeak(router, inAutoreleasePool([selector](Router& owner, const AdInfo& adInfo) {
                                sendWithAdInfo(owner, selector, adInfo);
                              }));
  };
  listener.onAdLoadSuccess = platform::bindWeak(
      router, inAutoreleasePool([selector = selectors.didLoad](Router& owner, const Loaded&, const AdInfo& adInfo) {
        sendWithAdInfo(owner, selector, adInfo);
      }));
  listener.onAdLoadFail = platform::bindWeak(
      router, inAutoreleasePool([selector = selectors.didFail, errorDomain](Router& owner, const KivoErrorPtr& error) {
        owner.send(selector, makeFormatError(errorDomain, error));
      }));
  listener.onAdClicked = withAdInfo(selectors.didClick);
  listener.onAdImpression = withAdInfo(selectors.didRecordImpression);
}

}  // namespace kivo::objc
