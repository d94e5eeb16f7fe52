#pragma once

#import <Foundation/Foundation.h>

#import "KivoObjCBridge/KivoObjCBridgeDefines.h"
#import "KivoObjCBridge/KivoObjCLineBannerViewDelegate.h"
#import "KivoObjCBridge/UIKit/UIView.h"

@class NSCoder;
@class UIColor;

NS_ASSUME_NONNULL_BEGIN

// A native ad in one line: an "AD" mark, the title and a call-to-action pill, the whole view the
// ad's tap target. The host gives it its size. Loading, refresh and retries are its own, as for the
// SDK's line banner. Main thread only.
@interface KivoObjCLineBannerView : UIView {
 @private
  void* _router;
}

// Not retained, and not cleared when the delegate is freed: set it to nil before then.
@property(nonatomic, assign, nullable) id<KivoObjCLineBannerViewDelegate> delegate;

// With autoLoad, the view loads once it is seen; without, nothing loads before -loadAd.
- (instancetype)initWithUnitId:(NSString*)unitId autoLoad:(BOOL)autoLoad NS_DESIGNATED_INITIALIZER;
// Loads now; dropped while a load is in flight.
- (void)loadAd;
// Each colour shows at once on its part alone; the view has a background only once one is set.
- (void)setLineBackgroundColor:(UIColor*)color;
- (void)setAdMarkTextColor:(UIColor*)color;
- (void)setAdMarkBackgroundColor:(UIColor*)color;
- (void)setTitleTextColor:(UIColor*)color;
- (void)setCtaTextColor:(UIColor*)color;
- (void)setCtaBackgroundColor:(UIColor*)color;
// With autoLoad.
- (instancetype)initWithUnitId:(NSString*)unitId;

- (instancetype)initWithFrame:(CGRect)frame KIVO_OBJC_UNAVAILABLE("use -initWithUnitId:autoLoad:");
- (instancetype)init KIVO_OBJC_UNAVAILABLE("use -initWithUnitId:autoLoad:");
- (nullable instancetype)initWithCoder:(NSCoder*)coder KIVO_OBJC_UNAVAILABLE("init(coder:) has not been implemented");

@end

NS_ASSUME_NONNULL_END
