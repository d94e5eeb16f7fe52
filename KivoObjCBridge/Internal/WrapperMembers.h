#pragma once

#import "KivoObjCBridge/Internal/DelegateRouter.h"
#import "KivoObjCBridge/Internal/Unavailable.h"

// Members every wrapper has, inside its @implementation: it owns a shared `Router` (a
// DelegateRouter) through its `_router` ivar, frees it with itself, and keeps its delegate there.
#define KIVO_WRAPPER_DELEGATE_MEMBERS(Router, DelegateProtocol)   \
  -(void)dealloc {                                                \
    delete static_cast<std::shared_ptr<Router>*>(_router);        \
    [super dealloc];                                              \
  }                                                               \
                                                                  \
  -(id<DelegateProtocol>)delegate {                               \
    return kivo::objc::routerIn<Router>(_router).delegate.get();  \
  }                                                               \
                                                                  \
  -(void)setDelegate : (id<DelegateProtocol>)delegate {           \
    kivo::objc::routerIn<Router>(_router).delegate.set(delegate); \
  }

// The initialisers a view wrapper refuses: it needs its unit.
#define KIVO_VIEW_UNAVAILABLE_INITIALIZERS          \
  -(instancetype)initWithFrame : (CGRect)frame {    \
    return kivo::objc::refuseUnavailableInit(self); \
  }                                                 \
                                                    \
  -(instancetype)init {                             \
    return kivo::objc::refuseUnavailableInit(self); \
  }                                                 \
                                                    \
  -(instancetype)initWithCoder : (NSCoder*)coder {  \
    return kivo::objc::refuseUnavailableInit(self); \
  }
