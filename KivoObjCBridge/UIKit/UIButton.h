#pragma once

#import <Foundation/Foundation.h>

#import "KivoObjCBridge/UIKit/UIView.h"

NS_ASSUME_NONNULL_BEGIN

// The states a button shows content for; a button is in one of them at a time.
typedef NS_OPTIONS(NSUInteger, UIControlState) {
  UIControlStateNormal = 0,
  UIControlStateHighlighted = 1 << 0,
  UIControlStateDisabled = 1 << 1,
  UIControlStateSelected = 1 << 2,
};

// A tappable control with a title.
@interface UIButton : UIView

// A state without a title of its own shows the normal state's. Combinations of states have no
// content here: setting one does nothing, reading one gives nil.
- (void)setTitle:(nullable NSString*)title forState:(UIControlState)state;
- (nullable NSString*)titleForState:(UIControlState)state;

@end

NS_ASSUME_NONNULL_END
