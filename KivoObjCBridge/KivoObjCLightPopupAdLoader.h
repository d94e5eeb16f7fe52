#pragma once

#import <Foundation/Foundation.h>

#import "KivoObjCBridge/KivoObjCBridgeDefines.h"
#import "KivoObjCBridge/KivoObjCLightPopupAd.h"
#import "KivoObjCBridge/KivoObjCLightPopupAdLoaderDelegate.h"

NS_ASSUME_NONNULL_BEGIN

// Loads the light popups of one ad unit; each successful load hands a new KivoObjCLightPopupAd to
// the delegate. Release it on the main thread, where its callbacks run.
@interface KivoObjCLightPopupAdLoader : NSObject {
 @private
  void* _router;
}

// Not retained, and not cleared when the delegate is freed: set it to nil before then.
@property(nonatomic, assign, nullable) id<KivoObjCLightPopupAdLoaderDelegate> delegate;

- (instancetype)initWithUnitId:(NSString*)unitId NS_DESIGNATED_INITIALIZER;
// Starts one load; any thread.
- (void)loadAd;

- (instancetype)init KIVO_OBJC_UNAVAILABLE("use -initWithUnitId:");

@end

NS_ASSUME_NONNULL_END
