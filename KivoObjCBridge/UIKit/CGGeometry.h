#pragma once

#import <Foundation/Foundation.h>

// Points, sizes and rectangles in points, as views take them; laid out as Foundation's own.
typedef NSPoint CGPoint;
typedef NSSize CGSize;
typedef NSRect CGRect;

static inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height) {
  CGRect rect;
  rect.origin.x = x;
  rect.origin.y = y;
  rect.size.width = width;
  rect.size.height = height;
  return rect;
}

static const CGRect CGRectZero = {{0, 0}, {0, 0}};
