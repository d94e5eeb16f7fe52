#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Result.h"
#include "tools/devserver/EventUpload.h"
#include "tools/devserver/SqliteConnection.h"

namespace devserver {

struct StoredUpload {
  std::int64_t id = 0;
  std::int64_t receivedAt = 0;  // milliseconds since 1970
  std::optional<std::string> sdkVersion;
  std::optional<std::string> deviceJson;
  std::optional<std::string> country;
  std::optional<std::string> mediationPlatform;
  std::int64_t rawSize = 0;
};

struct StoredEvent {
  std::int64_t uploadId = 0;
  std::string eventId;
  std::string eventType;
  std::int64_t createdAt = 0;
  std::string sessionId;
  std::string payloadJson;
  std::optional<std::string> deviceJson;  // the device block of its upload
  std::optional<std::string> country;
  std::int64_t receivedAt = 0;
};

struct EventTypeCount {
  std::string eventType;
  std::int64_t count = 0;

  bool operator==(const EventTypeCount&) const = default;
};

// The SQLite file of everything the SDK uploaded. One connection behind one mutex: the server's
// request threads share it.
class EventStore {
 public:
  using Access = SqliteConnection::Access;

  // readWrite creates the file and its tables when missing; readOnly (the read-out) never
  // creates anything.
  static platform::Result<std::shared_ptr<EventStore>> open(const std::filesystem::path& file, Access access);

  // The upload and all its events in one transaction: all stored, or nothing. Gives the upload id.
  platform::Result<std::int64_t> storeUpload(const EventUpload& upload, std::int64_t receivedAtMs);

  platform::Result<std::int64_t> uploadCount() const;
  platform::Result<std::int64_t> eventCount() const;
  platform::Result<std::vector<StoredUpload>> uploads() const;
  // Most frequent first, then by name.
  platform::Result<std::vector<EventTypeCount>> countsByType() const;
  // The last `limit` events to arrive, oldest first.
  platform::Result<std::vector<StoredEvent>> recentEvents(std::size_t limit) const;

 private:
  explicit EventStore(std::unique_ptr<SqliteConnection> connection) : connection_(std::move(connection)) {}
  platform::Result<void> createTables();
  platform::Result<std::int64_t> insertUpload(const EventUpload& upload, std::int64_t receivedAtMs);
  platform::Result<std::int64_t> count(std::string_view sql) const;
  // A read query under the lock: `parameters` bound to ?1, ?2, ..., each result row made by `read`.
  template <class Row>
  platform::Result<std::vector<Row>> select(std::string_view sql, Row (*read)(const SqliteStatement&),
                                            std::initializer_list<std::int64_t> parameters = {}) const;

  mutable std::mutex mutex_;
  std::unique_ptr<SqliteConnection> connection_;
};

}  // namespace devserver
