#pragma once

#include <cmath>

#import "KivoObjCBridge/UIKit/UIKit.h"
#include "Platform/Runtime/TaskEnvironment.h"
#import "tests/KivoObjCBridge/ObjCTest.h"

// Views on the main thread under the manual clock; each test in its own autorelease pool, drained
// before the environment goes away.
class TaskEnvironmentTest : public ::testing::Test {
 protected:
  platform::TaskEnvironment env;
};

class UIKitTest : public WithAutoreleasePool<TaskEnvironmentTest> {
 protected:
  // A 390 x 844 window, autoreleased.
  static UIWindow* makeWindow() { return [[[UIWindow alloc] initWithFrame:CGRectMake(0, 0, 390, 844)] autorelease]; }
};

// Within a hundredth of a point: the layout solver works in floating point.
inline ::testing::AssertionResult rectNear(const char* actualText, const char*, CGRect actual, CGRect expected) {
  auto near = [](CGFloat a, CGFloat b) { return std::fabs(a - b) <= 0.01; };
  if (near(actual.origin.x, expected.origin.x) && near(actual.origin.y, expected.origin.y) &&
      near(actual.size.width, expected.size.width) && near(actual.size.height, expected.size.height)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actualText << " is {" << actual.origin.x << ", " << actual.origin.y << ", "
                                       << actual.size.width << ", " << actual.size.height << "}, expected {"
                                       << expected.origin.x << ", " << expected.origin.y << ", " << expected.size.width
                                       << ", " << expected.size.height << "}";
}

#define EXPECT_CGRECT(actual, x, y, width, height) \
  EXPECT_PRED_FORMAT2(rectNear, actual, CGRectMake(x, y, width, height))
