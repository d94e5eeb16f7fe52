#pragma once

#import <Foundation/Foundation.h>

#import "KivoObjCBridge/UIKit/CGGeometry.h"

@class NSLayoutDimension;
@class NSLayoutXAxisAnchor;
@class NSLayoutYAxisAnchor;
@class UIWindow;

NS_ASSUME_NONNULL_BEGIN

// A rectangle of the view tree: the Objective-C face of one view of the platform's UI toolkit.
// Main thread only.
//
// Who keeps whom: a view keeps its toolkit view. A view that is in a superview is also kept by
// that superview, for as long as it stays there or the superview lives, so a host may release a
// view once it has added it. superview, subviews and window answer with the faces of the views
// the toolkit made itself (a format's inner views, a controller's view); such a face is made on
// first asking, of the class that shows the view's type, and lives while the view is in a tree or
// while someone holds it.
@interface UIView : NSObject {
 @private
  void* _backing;  // kivo::objc::ViewBacking
}

- (instancetype)initWithFrame:(CGRect)frame NS_DESIGNATED_INITIALIZER;
// A zero frame.
- (instancetype)init;

// In the superview's coordinates.
@property(nonatomic) CGRect frame;
@property(nonatomic, readonly) CGRect bounds;

@property(nonatomic, readonly, nullable) UIView* superview;
@property(nonatomic, readonly, copy) NSArray<UIView*>* subviews;
@property(nonatomic, readonly, nullable) UIWindow* window;
// Moves `view` here from any superview it had, on top of the others. Does nothing for nil, for the
// view itself or for one of its superviews.
- (void)addSubview:(UIView*)view;
- (void)removeFromSuperview;

// Hooks for subclasses, after each change, whoever made it (this face or the toolkit): the window
// hook for every view of a moved tree, before the moved view's superview hook.
- (void)didMoveToSuperview;
- (void)didMoveToWindow;

// YES (the default) keeps the frame as it is set; NO leaves position and size to constraints.
@property(nonatomic) BOOL translatesAutoresizingMaskIntoConstraints;
@property(nonatomic, readonly) NSLayoutXAxisAnchor* leadingAnchor;
@property(nonatomic, readonly) NSLayoutXAxisAnchor* trailingAnchor;
@property(nonatomic, readonly) NSLayoutYAxisAnchor* topAnchor;
@property(nonatomic, readonly) NSLayoutYAxisAnchor* bottomAnchor;
@property(nonatomic, readonly) NSLayoutDimension* widthAnchor;
@property(nonatomic, readonly) NSLayoutDimension* heightAnchor;
// Solves the constraints of the view's whole tree now, when anything changed since the last time
// (a window also does it on a later main-queue turn by itself).
- (void)layoutIfNeeded;

@end

NS_ASSUME_NONNULL_END
