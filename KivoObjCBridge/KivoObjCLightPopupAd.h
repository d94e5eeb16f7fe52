#pragma once

#import <Foundation/Foundation.h>

#import "KivoObjCBridge/KivoObjCBridgeDefines.h"
#import "KivoObjCBridge/KivoObjCLightPopupAdDelegate.h"
#import "KivoObjCBridge/KivoObjCLightPopupConfiguration.h"

@class UIViewController;

NS_ASSUME_NONNULL_BEGIN

// A loaded light popup, from KivoObjCLightPopupAdLoader. Main thread only.
@interface KivoObjCLightPopupAd : NSObject {
 @private
  void* _router;
}

// Not retained, and not cleared when the delegate is freed: set it to nil before then. Set it
// before -showFrom:.
@property(nonatomic, assign, nullable) id<KivoObjCLightPopupAdDelegate> delegate;

// Presents the popup over the whole screen from `viewController`; it closes itself after 6 seconds
// and can be shown again once dismissed. The ad keeps itself until the popup fails to show or has
// left the screen, whoever dismissed it, so its delegate hears of it even when the host let go of
// the ad.
- (void)showFrom:(UIViewController*)viewController;
// Restyles the popup at once with a copy of `configuration`'s values.
- (void)setConfiguration:(KivoObjCLightPopupConfiguration*)configuration;

- (instancetype)init KIVO_OBJC_UNAVAILABLE("light popups come from KivoObjCLightPopupAdLoader");

@end

NS_ASSUME_NONNULL_END
