#pragma once

#import <Foundation/Foundation.h>

NS_ASSUME_NONNULL_BEGIN

// A relation between two anchors (or an anchor and a constant) that layout keeps, while active,
// at the required priority. Anchors make them. It holds its views weakly: a freed view drops it.
@interface NSLayoutConstraint : NSObject {
 @private
  void* _backing;  // std::shared_ptr<platform::ui::LayoutConstraint>
}

// Activates them together; the next layout pass of their views' tree applies them. Objects that
// are not constraints made by anchors are skipped.
+ (void)activateConstraints:(NSArray<NSLayoutConstraint*>*)constraints;

// Setting YES activates it alone; NO takes it out of layout.
@property(nonatomic, getter=isActive) BOOL active;

@end

NS_ASSUME_NONNULL_END
