#pragma once

#import <Foundation/Foundation.h>

#include <memory>

#import "KivoObjCBridge/KivoObjCBridge.h"

namespace demo {
class CallbackLog;
}

NS_ASSUME_NONNULL_BEGIN

// The host's delegate of every ad it shows: each call goes to the demo's callback log, printed
// under its selector and counted as the listener callback it stands for, which the demo's waits
// and its agreement with the backend count. Keeps the light popup its loader last handed over.
@interface DemoAdDelegate : NSObject <KivoObjCInterstitialAdDelegate,
                                      KivoObjCRewardedAdDelegate,
                                      KivoObjCBannerViewDelegate,
                                      KivoObjCNativeViewDelegate,
                                      KivoObjCLightPopupAdLoaderDelegate,
                                      KivoObjCLightPopupAdDelegate> {
 @private
  void* _log;  // std::shared_ptr<demo::CallbackLog>
  KivoObjCLightPopupAd* _lightPopupAd;
}

// nil until the loader's first successful load.
@property(nonatomic, readonly, retain, nullable) KivoObjCLightPopupAd* lightPopupAd;

- (instancetype)initWithLog:(std::shared_ptr<demo::CallbackLog>)log NS_DESIGNATED_INITIALIZER;
- (instancetype)init KIVO_OBJC_UNAVAILABLE("use -initWithLog:");

@end

NS_ASSUME_NONNULL_END
