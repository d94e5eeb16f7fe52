#pragma once

#import <Foundation/Foundation.h>

NS_ASSUME_NONNULL_BEGIN

// An sRGB colour with straight alpha; immutable. Two colours are equal when their four components
// are. The named system colours are their light-appearance values.
@interface UIColor : NSObject {
 @private
  void* _backing;  // platform::ui::Color
}

+ (UIColor*)colorWithRed:(CGFloat)red green:(CGFloat)green blue:(CGFloat)blue alpha:(CGFloat)alpha;
// Components are taken as given, 0...1 each.
- (instancetype)initWithRed:(CGFloat)red
                      green:(CGFloat)green
                       blue:(CGFloat)blue
                      alpha:(CGFloat)alpha NS_DESIGNATED_INITIALIZER;
// The clear colour.
- (instancetype)init;

@property(class, nonatomic, readonly) UIColor* clearColor;
@property(class, nonatomic, readonly) UIColor* whiteColor;
@property(class, nonatomic, readonly) UIColor* labelColor;
@property(class, nonatomic, readonly) UIColor* systemRedColor;
@property(class, nonatomic, readonly) UIColor* systemGroupedBackgroundColor;
@property(class, nonatomic, readonly) UIColor* secondarySystemBackgroundColor;

// The same colour with another alpha.
- (UIColor*)colorWithAlphaComponent:(CGFloat)alpha;
// Writes the components through the pointers that are not NULL; always YES.
- (BOOL)getRed:(nullable CGFloat*)red
         green:(nullable CGFloat*)green
          blue:(nullable CGFloat*)blue
         alpha:(nullable CGFloat*)alpha;

@end

NS_ASSUME_NONNULL_END
