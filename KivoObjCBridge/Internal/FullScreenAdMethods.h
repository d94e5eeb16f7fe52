#pragma once

#import "KivoObjCBridge/Internal/FullScreenAdCore.h"
#import "KivoObjCBridge/Internal/WrapperMembers.h"

// The members the three full-screen wrappers share (the kivo_ ones: see FullScreenAdInternal.h), over a
// `FullScreenAdCore` type `Core` kept in the wrapper's `_router` ivar. Inside an @implementation.
#define KIVO_FULL_SCREEN_AD_METHODS(Core, DelegateProtocol)                           \
  -(instancetype)initWithAdUnitId : (NSString*)adUnitId {                             \
    self = [super init];                                                              \
    if (self != nil) _router = new std::shared_ptr<Core>(Core::make(self, adUnitId)); \
    return self;                                                                      \
  }                                                                                   \
                                                                                      \
  -(instancetype)init {                                                               \
    return kivo::objc::refuseUnavailableInit(self);                                   \
  }                                                                                   \
                                                                                      \
  KIVO_WRAPPER_DELEGATE_MEMBERS(Core, DelegateProtocol)                               \
                                                                                      \
  -(void)load {                                                                       \
    kivo::objc::routerIn<Core>(_router).load();                                       \
  }                                                                                   \
                                                                                      \
  -(BOOL)isReady {                                                                    \
    return kivo::objc::routerIn<Core>(_router).isReady();                             \
  }                                                                                   \
                                                                                      \
  -(KivoObjCAdInfo*)adInfo {                                                          \
    return kivo::objc::routerIn<Core>(_router).adInfo();                              \
  }                                                                                   \
                                                                                      \
  -(Core::Loader&)kivo_loader {                                                       \
    return kivo::objc::routerIn<Core>(_router).loader();                              \
  }                                                                                   \
                                                                                      \
  -(std::shared_ptr<Core::Ad>)kivo_loadedAd {                                         \
    return kivo::objc::routerIn<Core>(_router).loadedAd();                            \
  }
