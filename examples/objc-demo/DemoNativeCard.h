#pragma once

#import "KivoObjCBridge/KivoObjCNativeView.h"
#import "KivoObjCBridge/UIKit/UIKit.h"

NS_ASSUME_NONNULL_BEGIN

// The host's native ad view: its own icon, title, advertiser, body, media and call-to-action views
// laid out as a card and bound in -setupCustomLayout, as a host subclasses KivoObjCNativeView. The
// host sends -setupCustomLayout once the card is made.
@interface DemoNativeCard : KivoObjCNativeView {
 @private
  UIButton* _callToAction;
}

// What the user taps.
@property(nonatomic, readonly, retain) UIButton* callToAction;

@end

NS_ASSUME_NONNULL_END
