/*
 * Checks that a Result converts to true when it holds a value and to false when it holds an error,
 * for Result<void> as well as for a string Result.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Foundation/Result.h"

namespace platform {
namespace {

TEST(ResultTest, HoldsAValueOrAnError) {
  Result<std::string> good = std::string("ok");
  ASSERT_TRUE(good);
  EXPECT_EQ(*good, "ok");

  Result<std::string> bad = NSError::make("NSURLErrorDomain", -1009, "The Internet connection appears to be offline.");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error()->errorCode(), -1009);
  EXPECT_TRUE(errorAs<NSError>(bad.error()));

  Result<void> done;
  EXPECT_TRUE(done);
  EXPECT_FALSE(Result<void>(bad.error()));
}

}  // namespace
}  // namespace platform
