#include "Kivo/Telemetry/Internal/EventBuffer.h"

#include <algorithm>
#include <iterator>

namespace kivo {

void EventBuffer::append(std::vector<AdLogEvent> records) {
  records_.insert(records_.end(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
}

void EventBuffer::append(Records records) {
  if (records_.empty()) {
    records_.swap(records);
    return;
  }
  records_.insert(records_.end(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
}

std::vector<AdLogEvent> EventBuffer::beginUpload(std::size_t maxRecords) {
  if (uploading()) return {};
  inFlight_ = std::min(maxRecords, records_.size());
  return std::vector<AdLogEvent>(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(inFlight_));
}

void EventBuffer::uploadSucceeded() {
  records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(inFlight_));
  savedCount_ -= std::min(savedCount_, inFlight_);
  inFlight_ = 0;
}

}  // namespace kivo
