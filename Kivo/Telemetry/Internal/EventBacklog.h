#pragma once

#include <deque>
#include <string>

#include "Kivo/Values/Internal/AdLogEvent.h"

namespace kivo {

// The event logger's saved buffer: one text under "kivo_saved_ad_events" in the standard user
// defaults, the encryption routine's form (keyed by the app key) of the JSON array of backlog
// elements, oldest first. Failures end as error lines; nothing is reported to the caller. Saving
// and loading cost in proportion to the backlog: the text is sealed piece by piece and the records
// are read one by one, never a whole copy of the backlog beside another.
class EventBacklog {
 public:
  static constexpr const char* kDefaultsKey = "kivo_saved_ad_events";

  explicit EventBacklog(std::string encryptionSecret) : encryptionSecret_(std::move(encryptionSecret)) {}

  // Replaces what is stored; on a failure the stored backlog stays as it was.
  void save(const std::deque<AdLogEvent>& events) const;
  // The stored records in order; empty when nothing is stored. A backlog that cannot be decrypted
  // or read is removed.
  std::deque<AdLogEvent> load() const;
  void remove() const;

 private:
  std::string encryptionSecret_;
};

}  // namespace kivo
