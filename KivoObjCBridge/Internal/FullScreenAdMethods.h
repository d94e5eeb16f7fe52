#pragma once

#import "KivoObjCBridge/Internal/FullScreenAdCore.h"
#import "KivoObjCBridge/Internal/Unavailable.h"

// The members the three full-screen wrappers share (the kivo_ ones: see FullScreenAdInternal.h), over a
// `FullScreenAdCore` type `Core` kept in the wrapper's `_core` ivar. Inside an @implementation.
#define KIVO_FULL_SCREEN_AD_METHODS(Core, DelegateProtocol)                         \
  -(instancetype)initWithAdUnitId : (NSString*)adUnitId {                           \
    self = [super init];                                                            \
    if (self != nil) _core = new std::shared_ptr<Core>(Core::make(self, adUnitId)); \
    return self;                                                                    \
  }                                                                                 \
                                                                                    \
  -(instancetype)init {                                                             \
    return kivo::objc::refuseUnavailableInit(self);                                 \
  }                                                                                 \
                                                                                    \
  -(void)dealloc {                                                                  \
    delete static_cast<std::shared_ptr<Core>*>(_core);                              \
    [super dealloc];                                                                \
  }                                                                                 \
                                                                                    \
  -(id<DelegateProtocol>)delegate {                                                 \
    return kivo::objc::routerIn<Core>(_core).delegate.get();                        \
  }                                                                                 \
                                                                                    \
  -(void)setDelegate : (id<DelegateProtocol>)delegate {                             \
    kivo::objc::routerIn<Core>(_core).delegate.set(delegate);                       \
  }                                                                                 \
                                                                                    \
  -(void)load {                                                                     \
    kivo::objc::routerIn<Core>(_core).load();                                       \
  }                                                                                 \
                                                                                    \
  -(BOOL)isReady {                                                                  \
    return kivo::objc::routerIn<Core>(_core).isReady();                             \
  }                                                                                 \
                                                                                    \
  -(KivoObjCAdInfo*)adInfo {                                                        \
    return kivo::objc::routerIn<Core>(_core).adInfo();                              \
  }                                                                                 \
                                                                                    \
  -(Core::Loader&)kivo_loader {                                                     \
    return kivo::objc::routerIn<Core>(_core).loader();                              \
  }                                                                                 \
                                                                                    \
  -(std::shared_ptr<Core::Ad>)kivo_loadedAd {                                       \
    return kivo::objc::routerIn<Core>(_core).loadedAd();                            \
  }
