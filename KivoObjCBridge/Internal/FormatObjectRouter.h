#pragma once

#import <Foundation/Foundation.h>

#include <functional>
#include <memory>
#include <utility>

#import "KivoObjCBridge/Internal/DelegateRouter.h"
#import "KivoObjCBridge/Internal/DirectAdEvents.h"

namespace kivo::objc {

// What a view wrapper or the light-popup loader wrapper keeps: its delegate, and the format's own
// object it wraps (`Inner`, a view or a loader), made on first use with its listener's events routed
// to the delegate directly.
template <class Delegate, class Inner>
class FormatObjectRouter final : public DelegateRouter<Delegate> {
 public:
  using MakeInner = std::function<std::shared_ptr<Inner>()>;

  // `errorDomain` is one of the bridge's constants.
  FormatObjectRouter(id wrapper, MakeInner makeInner, const AdEventSelectors& selectors, NSString* errorDomain)
      : DelegateRouter<Delegate>(wrapper),
        makeInner_(std::move(makeInner)),
        selectors_(selectors),
        errorDomain_(errorDomain) {}

  // Once this router is shared.
  const std::shared_ptr<Inner>& inner() {
    if (!inner_) {
      inner_ = makeInner_();
      routeAdEventsDirectly(this, inner_->listener(), selectors_, errorDomain_);
    }
    return inner_;
  }

 private:
  const MakeInner makeInner_;
  const AdEventSelectors selectors_;
  NSString* const errorDomain_;
  std::shared_ptr<Inner> inner_;
};

}  // namespace kivo::objc
