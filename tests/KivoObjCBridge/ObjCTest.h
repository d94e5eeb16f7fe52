#pragma once

#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

// Each test runs inside its own autorelease pool, drained when the test ends, before the fixture
// itself goes away.
template <class Fixture>
class WithAutoreleasePool : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    pool_ = [[NSAutoreleasePool alloc] init];
  }
  void TearDown() override {
    [pool_ drain];
    Fixture::TearDown();
  }

 private:
  NSAutoreleasePool* pool_ = nil;
};

class ObjCTest : public WithAutoreleasePool<::testing::Test> {};

inline std::string describeObject(id object) { return object == nil ? "nil" : [[object description] UTF8String]; }

// Objective-C equality (-isEqual:), with both sides printed on failure.
inline ::testing::AssertionResult objcEqual(const char* actualText, const char* expectedText, id actual, id expected) {
  if (actual == expected || [actual isEqual:expected]) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualText << " is " << describeObject(actual) << ", expected "
                                       << expectedText << " = " << describeObject(expected);
}

#define EXPECT_OBJC_EQ(actual, expected) EXPECT_PRED_FORMAT2(objcEqual, actual, expected)
