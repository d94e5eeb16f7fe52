#pragma once

// The event logger's work done the plain way, as the floor of the SDK's, with none of its code. On
// the caller's thread an event is one hand-off to a one-at-a-time queue, holding the log weakly.
// There each event becomes a record (lower-case UUID, time in milliseconds, session, payload text)
// appended to a buffer; the main thread restarts the 1-second save timer, and starts the 5-second
// flush timer when the record is the buffer's first. At 20 records the main thread stops both
// timers and an upload starts: at most 500 records, one upload in flight (a flush asked for
// meanwhile runs when it ends), its body written by direct appends and POSTed from a background
// task. The result goes to the main thread and back to the queue: the sent records leave the
// buffer, and what is left is written to the backlog (PlainBacklog.h: text, seal, one atomic
// write); an empty buffer removes the backlog and stops the timers.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "Kivo/Values/Internal/AdLogEventType.h"
#include "Platform/Json/Json.h"
#include "Platform/Net/URLSession.h"
#include "Platform/Runtime/OneShotTimer.h"
#include "Platform/Runtime/OperationQueue.h"
#include "Platform/Runtime/RepeatingTimer.h"

namespace bench {

class PlainEventLog : public std::enable_shared_from_this<PlainEventLog> {
 public:
  struct Settings {
    std::string apiBaseUrl;  // the backend's, "/analytics/events" appended
    std::string appKey;      // "Kivo-App-Key"
    std::string secret;      // the backlog's encryption
    std::string sessionId;
    std::filesystem::path backlogFile;
    std::shared_ptr<platform::URLSession> session = platform::URLSession::shared();
  };

  static std::shared_ptr<PlainEventLog> make(Settings settings);
  PlainEventLog(const PlainEventLog&) = delete;
  PlainEventLog& operator=(const PlainEventLog&) = delete;

  // Any thread.
  void log(kivo::AdLogEventType type, platform::Json payload);

  // Uploads that failed or that the backend refused: a refused upload costs it less than a stored
  // one, so a floor with any would read low.
  int refusedUploads() const { return refused_.load(); }

  struct Record {
    std::string eventId;
    kivo::AdLogEventType eventType;
    std::int64_t createdAt;
    std::string sessionId;
    std::string payloadJsonString;
  };

 private:
  explicit PlainEventLog(Settings settings) : settings_(std::move(settings)) {}

  template <class Step>
  void onQueue(Step step);
  template <class Step>
  void onMain(Step step);

  // Queue.
  void append(kivo::AdLogEventType type, const platform::Json& payload);
  void startFlushTimer();
  void restartSaveTimer();
  void flushNow();
  void stopTimers();
  void flush();
  void uploaded(bool succeeded);
  void saveBacklog();

  const Settings settings_;
  platform::OperationQueue queue_;
  std::atomic<int> refused_ = 0;

  // Queue only.
  std::deque<Record> records_;
  std::size_t saved_ = 0;     // records the backlog holds
  std::size_t inFlight_ = 0;  // the oldest records, in the upload in flight
  bool flushAsked_ = false;

  // Main thread only.
  platform::OneShotTimer saveTimer_;
  platform::RepeatingTimer flushTimer_;
};

}  // namespace bench
