#pragma once

#include <chrono>

#include "Platform/Runtime/Duration.h"

namespace kivo {

// The back-off of an ad view's retries: the k-th retry in a row waits min(baseDelay × 1.5^k,
// maxDelay); after maxRequestRetryCount retries the count starts again.
struct AdRetryPolicy {
  int maxRequestRetryCount = 10;
  platform::Duration baseDelay = std::chrono::seconds(1);
  platform::Duration maxDelay = std::chrono::seconds(60);
};

}  // namespace kivo
