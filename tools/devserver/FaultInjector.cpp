/*
 * Keeps a queue of faults for each endpoint and hands them out one turn at a time. One mutex
 * guards all the queues, and waiting happens after it is released.
 */
#include "tools/devserver/FaultInjector.h"

namespace devserver {

FaultInjector::FaultInjector(Wait wait) : wait_(std::move(wait)) {}

void FaultInjector::add(const Fault& fault) {
  std::lock_guard lock(mutex_);
  queue(fault.endpoint).push_back(fault);
}

void FaultInjector::reset() {
  std::lock_guard lock(mutex_);
  for (auto& pending : queues_) pending.clear();
}

std::vector<Fault> FaultInjector::pending() const {
  std::lock_guard lock(mutex_);
  std::vector<Fault> all;
  // Grouped by endpoint, oldest first within each group.
  for (const auto& pending : queues_) all.insert(all.end(), pending.begin(), pending.end());
  return all;
}

std::optional<Fault> FaultInjector::apply(Endpoint endpoint) {
  Fault turn;
  {
    std::lock_guard lock(mutex_);
    auto& pending = queue(endpoint);
    if (pending.empty()) return std::nullopt;
    turn = pending.front();
    // The caller gets a copy worth one turn. A queued count of 3 goes to 2, 1 and 0, and the third
    // call removes the fault.
    turn.count = 1;
    if (--pending.front().count == 0) pending.pop_front();
  }
  // Outside the lock: other requests go on while this one is held back.
  if (turn.kind == FaultKind::delay && wait_) wait_(turn.delay);
  return turn;
}

}  // namespace devserver
