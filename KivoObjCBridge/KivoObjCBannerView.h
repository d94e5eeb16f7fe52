#pragma once

#import <Foundation/Foundation.h>

#import "KivoObjCBridge/KivoObjCBannerSize.h"
#import "KivoObjCBridge/KivoObjCBannerViewDelegate.h"
#import "KivoObjCBridge/KivoObjCBridgeDefines.h"
#import "KivoObjCBridge/UIKit/UIView.h"

@class NSCoder;
@class UIViewController;

NS_ASSUME_NONNULL_BEGIN

// Shows the banner or MREC ads of one ad unit at their size, centred in the space the host's layout
// gives it; without one it takes the ad's size. Loading, refresh and retries are its own, as for
// the SDK's banner view. Main thread only.
@interface KivoObjCBannerView : UIView {
 @private
  void* _router;
}

// Not retained, and not cleared when the delegate is freed: set it to nil before then.
@property(nonatomic, assign, nullable) id<KivoObjCBannerViewDelegate> delegate;

// With autoLoad, the first load starts as soon as the unit is set up, on screen or not; without,
// nothing loads before -loadAd. A size that is not a KivoObjCBannerSize is taken as the banner's.
- (instancetype)initWithUnitId:(NSString*)unitId
                    bannerSize:(KivoObjCBannerSize)bannerSize
                      autoLoad:(BOOL)autoLoad NS_DESIGNATED_INITIALIZER;
// Loads now; dropped while a load is in flight.
- (void)loadAd;
// The controller an ad's page is presented from when the ad is tapped; not retained.
- (void)setRootViewController:(UIViewController*)rootViewController;
// With autoLoad.
- (instancetype)initWithUnitId:(NSString*)unitId bannerSize:(KivoObjCBannerSize)bannerSize;

- (instancetype)initWithFrame:(CGRect)frame KIVO_OBJC_UNAVAILABLE("use -initWithUnitId:bannerSize:autoLoad:");
- (instancetype)init KIVO_OBJC_UNAVAILABLE("use -initWithUnitId:bannerSize:autoLoad:");
- (nullable instancetype)initWithCoder:(NSCoder*)coder KIVO_OBJC_UNAVAILABLE("init(coder:) has not been implemented");

@end

NS_ASSUME_NONNULL_END
