#pragma once

#import <Foundation/Foundation.h>

@class UIView;

NS_ASSUME_NONNULL_BEGIN

// Owns one screen's view; full-screen content is presented from one. Main thread only.
@interface UIViewController : NSObject {
 @private
  void* _backing;  // std::shared_ptr<platform::ui::ViewController>
}

- (instancetype)init NS_DESIGNATED_INITIALIZER;

// A plain view, made on first use.
@property(nonatomic, readonly) UIView* view;

@end

NS_ASSUME_NONNULL_END
