#pragma once

#import <Foundation/Foundation.h>

@class NSLayoutConstraint;

NS_ASSUME_NONNULL_BEGIN

// One edge, centre or dimension of a view, to make constraints from. Views hand them out.
@interface NSLayoutAnchor : NSObject {
 @private
  void* _backing;  // kivo::objc::AnyLayoutAnchor
}

// this = anchor + constant, inactive. nil when the two cannot be related: anchors of different
// kinds (an x-axis and a y-axis anchor, say), or one not handed out by a view.
- (nullable NSLayoutConstraint*)constraintEqualToAnchor:(NSLayoutAnchor*)anchor;
- (nullable NSLayoutConstraint*)constraintEqualToAnchor:(NSLayoutAnchor*)anchor constant:(CGFloat)constant;

@end

// Leading and trailing edges.
@interface NSLayoutXAxisAnchor : NSLayoutAnchor
@end

// Top and bottom edges.
@interface NSLayoutYAxisAnchor : NSLayoutAnchor
@end

// Width and height.
@interface NSLayoutDimension : NSLayoutAnchor

// this = constant, inactive; nil for an anchor not handed out by a view.
- (nullable NSLayoutConstraint*)constraintEqualToConstant:(CGFloat)constant;

@end

NS_ASSUME_NONNULL_END
