#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "tools/devserver/Endpoint.h"
#include "tools/devserver/Fault.h"

namespace devserver {

// The faults waiting for the next requests of each endpoint, applied first come, first served.
// Thread-safe: the server's request threads, the admin endpoint and a test share one injector.
class FaultInjector {
 public:
  // Holds a delayed answer back; the server passes one that ends early when it stops, tests pass
  // one that only records.
  using Wait = std::function<void(std::chrono::milliseconds)>;

  explicit FaultInjector(Wait wait);

  // Queued behind the endpoint's earlier faults.
  void add(const Fault& fault);
  void reset();
  std::vector<Fault> pending() const;

  // Called once for every request of the endpoint: takes one turn of the oldest fault, if any.
  // A delay is waited out before this returns, so the caller then answers normally; any other
  // fault is returned for the caller to act out.
  std::optional<Fault> apply(Endpoint endpoint);

 private:
  std::deque<Fault>& queue(Endpoint endpoint) { return queues_[static_cast<std::size_t>(endpoint)]; }

  const Wait wait_;
  mutable std::mutex mutex_;
  std::array<std::deque<Fault>, kAllEndpoints.size()> queues_;
};

}  // namespace devserver
