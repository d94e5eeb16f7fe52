#pragma once

#import <Foundation/Foundation.h>

#import "KivoObjCBridge/KivoObjCAdInfo.h"
#import "KivoObjCBridge/KivoObjCAppOpenAdDelegate.h"
#import "KivoObjCBridge/KivoObjCBridgeDefines.h"

NS_ASSUME_NONNULL_BEGIN

// Loads and shows the app-open ads of one ad unit. Keeps the ad of its latest successful load
// until a later one succeeds. Release it on the main thread, where its callbacks run.
@interface KivoObjCAppOpenAd : NSObject {
 @private
  void* _router;
}

// Not retained, and not cleared when the delegate is freed: set it to nil before then.
@property(nonatomic, assign, nullable) id<KivoObjCAppOpenAdDelegate> delegate;

- (instancetype)initWithAdUnitId:(NSString*)adUnitId NS_DESIGNATED_INITIALIZER;

// Starts a load; any thread.
- (void)load;
// Over the key window's topmost controller. Main thread.
- (void)show;

// NO before the first successful load, else whether the loaded ad can be shown now.
@property(nonatomic, readonly) BOOL isReady;
// nil before the first successful load; a new object at each read.
@property(nonatomic, readonly, nullable) KivoObjCAdInfo* adInfo;

- (instancetype)init KIVO_OBJC_UNAVAILABLE("use -initWithAdUnitId:");

@end

NS_ASSUME_NONNULL_END
