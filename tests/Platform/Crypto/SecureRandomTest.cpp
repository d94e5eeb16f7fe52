/*
 * Checks that secureRandom fills a buffer with new bytes on each call.
 */
#include <gtest/gtest.h>

#include <array>

#include "Platform/Crypto/SecureRandom.h"

namespace platform::crypto {
namespace {

TEST(SecureRandomTest, FillsFreshBytesEachTime) {
  std::array<std::uint8_t, 32> first{}, second{};
  ASSERT_TRUE(secureRandom(first));
  ASSERT_TRUE(secureRandom(second));
  EXPECT_NE(first, second);
  EXPECT_NE(first, (std::array<std::uint8_t, 32>{}));
  // An empty request succeeds, so callers need no special case for it.
  EXPECT_TRUE(secureRandom(std::span<std::uint8_t>()));
}

}  // namespace
}  // namespace platform::crypto
