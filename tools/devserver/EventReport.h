#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Foundation/Result.h"
#include "tools/devserver/EventStore.h"

namespace devserver {

// What arrived, for a person to read: totals, counts per event type, and the last events.
struct EventReport {
  static constexpr std::size_t kDefaultRecentLimit = 20;

  std::int64_t uploadCount = 0;
  std::int64_t eventCount = 0;
  std::vector<EventTypeCount> countsByType;
  std::vector<StoredEvent> recentEvents;  // oldest first

  static platform::Result<EventReport> load(const EventStore& store, std::size_t recentLimit = kDefaultRecentLimit);

  // Plain-text tables. Texts that came from outside have their control characters escaped, so
  // an upload cannot drive the reader's terminal.
  std::string render() const;
};

}  // namespace devserver
