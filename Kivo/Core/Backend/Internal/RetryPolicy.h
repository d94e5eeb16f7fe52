#pragma once

namespace kivo {

// How patiently the app info is fetched: attempts, the first wait and how each further wait grows.
struct RetryPolicy {
  int maxRetries = 3;         // attempts, the first included
  double initialDelay = 2.0;  // seconds, after the first failed attempt
  double delayMultiplier = 2.0;

  // The start-up fetch: waits of 2, 4 and 8 seconds.
  static constexpr RetryPolicy startup() { return {3, 2.0, 2.0}; }

  bool operator==(const RetryPolicy&) const = default;
};

}  // namespace kivo
