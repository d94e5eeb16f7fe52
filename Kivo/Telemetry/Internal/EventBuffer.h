#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "Kivo/Values/Internal/AdLogEvent.h"

namespace kivo {

// The event logger's records, oldest first, with what the stored backlog holds of them and the one
// upload in flight. An upload takes the oldest records and only they can leave the buffer, so the
// records of the upload in flight are always the first ones. Not thread-safe: the logger queue's.
class EventBuffer {
 public:
  using Records = std::deque<AdLogEvent>;

  const Records& records() const { return records_; }
  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }

  void append(AdLogEvent record) { records_.push_back(std::move(record)); }
  void append(std::vector<AdLogEvent> records);
  void append(Records records);

  // The backlog now holds every buffered record, in order (it may also hold records sent since).
  void markSaved() { savedCount_ = records_.size(); }
  // Some buffered record is missing from the backlog.
  bool hasUnsavedRecords() const { return savedCount_ < records_.size(); }

  bool uploading() const { return inFlight_ > 0; }
  // A copy of the oldest records, at most `maxRecords`, as the upload in flight; nothing (and no
  // upload) when the buffer is empty or an upload is already in flight.
  std::vector<AdLogEvent> beginUpload(std::size_t maxRecords);
  // The records of the upload in flight leave the buffer; later ones stay, in order.
  void uploadSucceeded();
  // They stay where they are, for the next upload.
  void uploadFailed() { inFlight_ = 0; }

 private:
  Records records_;
  std::size_t savedCount_ = 0;  // the oldest records that the backlog holds
  std::size_t inFlight_ = 0;    // the oldest records that the upload in flight carries
};

}  // namespace kivo
