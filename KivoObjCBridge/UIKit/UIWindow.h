#pragma once

#import <Foundation/Foundation.h>

#import "KivoObjCBridge/UIKit/UIView.h"

@class UIViewController;

NS_ASSUME_NONNULL_BEGIN

// The root of a view tree on screen; its coordinates are the screen's.
@interface UIWindow : UIView {
 @private
  UIViewController* _rootViewController;
}

// Its view fills the window, in place of the previous root's. Kept by the window.
@property(nonatomic, retain, nullable) UIViewController* rootViewController;

// Makes this the window the application shows.
- (void)makeKeyAndVisible;

@end

NS_ASSUME_NONNULL_END
