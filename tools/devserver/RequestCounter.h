/*
 * Counts requests in one atomic per endpoint, indexed by the enum's numeric value, so those values
 * must stay below kAllEndpoints.size(). Relaxed order is enough because the counts guard no other
 * data.
 */
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "tools/devserver/Endpoint.h"

namespace devserver {

// How many requests reached each endpoint, whatever their outcome.
class RequestCounter {
 public:
  void record(Endpoint endpoint) { counter(endpoint).fetch_add(1, std::memory_order_relaxed); }
  std::int64_t count(Endpoint endpoint) const { return counter(endpoint).load(std::memory_order_relaxed); }
  // The counters are cleared one after another, so a concurrent reader may see some cleared and
  // others not.
  void reset() {
    for (auto& counter : counts_) counter.store(0, std::memory_order_relaxed);
  }

 private:
  std::atomic<std::int64_t>& counter(Endpoint endpoint) { return counts_[static_cast<std::size_t>(endpoint)]; }
  const std::atomic<std::int64_t>& counter(Endpoint endpoint) const {
    return counts_[static_cast<std::size_t>(endpoint)];
  }

  std::array<std::atomic<std::int64_t>, kAllEndpoints.size()> counts_{};
};

}  // namespace devserver
