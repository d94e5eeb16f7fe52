#pragma once

#import <Foundation/Foundation.h>

#import "KivoObjCBridge/KivoObjCBridgeDefines.h"
#import "KivoObjCBridge/KivoObjCNativeViewDelegate.h"
#import "KivoObjCBridge/UIKit/UIView.h"

@class NSCoder;
@class UIButton;
@class UIImageView;
@class UILabel;

NS_ASSUME_NONNULL_BEGIN

// Shows the native ads of one ad unit in views the host supplies: subclass it, add the asset views
// in -setupCustomLayout and bind them, and send -setupCustomLayout once the view is made. The SDK's
// native view inside it fills it; it loads, refreshes and retries by itself, as the SDK's native
// view does. Main thread only.
@interface KivoObjCNativeView : UIView {
 @private
  void* _router;
  BOOL _autoLoad;
  BOOL _hasAddedInternalView;
}

// Not retained, and not cleared when the delegate is freed: set it to nil before then.
@property(nonatomic, assign, nullable) id<KivoObjCNativeViewDelegate> delegate;

// Runs this class's own -setupCustomLayout at its end, not a subclass's override. With autoLoad,
// every move into a superview asks for a load; without, nothing loads before -loadNativeAd.
- (instancetype)initWithUnitId:(NSString*)unitId autoLoad:(BOOL)autoLoad NS_DESIGNATED_INITIALIZER;
// For subclasses: add and constrain the asset views here. Does nothing itself; initialisation
// does not send it to a subclass.
- (void)setupCustomLayout;
// Adds the SDK's native view and pins it to the edges, once; the first move into a superview does
// it too.
- (void)addInternalNativeView;
// The views each loaded ad is shown in; nil for a role the layout does not have.
- (void)bindNativeViewsWithIconImageView:(nullable UIImageView*)iconImageView
                              titleLabel:(nullable UILabel*)titleLabel
                         advertiserLabel:(nullable UILabel*)advertiserLabel
                               bodyLabel:(nullable UILabel*)bodyLabel
                        mediaContentView:(nullable UIView*)mediaContentView
                      callToActionButton:(nullable UIButton*)callToActionButton;
// Loads now; dropped while a load is in flight.
- (void)loadNativeAd;
// With autoLoad, every move into a superview also asks for a load (dropped while one is in flight).
- (void)didMoveToSuperview;
// Views added here go inside the SDK's native view (added first), where taps on the bound ones
// count as the ad's clicks.
- (void)addSubview:(UIView*)view;
// With autoLoad.
- (instancetype)initWithUnitId:(NSString*)unitId;

- (instancetype)initWithFrame:(CGRect)frame KIVO_OBJC_UNAVAILABLE("use -initWithUnitId:autoLoad:");
- (instancetype)init KIVO_OBJC_UNAVAILABLE("use -initWithUnitId:autoLoad:");
- (nullable instancetype)initWithCoder:(NSCoder*)coder KIVO_OBJC_UNAVAILABLE("init(coder:) has not been implemented");

@end

NS_ASSUME_NONNULL_END
