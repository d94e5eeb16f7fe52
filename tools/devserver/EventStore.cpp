/*
 * Keeps uploads and their events in two SQLite tables and answers the queries a report needs.
 * Writes go through storeUpload, which holds the mutex for a whole transaction while insertUpload
 * adds one upload row and then its event rows. Reads go through select, which takes the same
 * mutex, so a read on this connection cannot land inside a half-written upload. Ids grow in order
 * of insertion, and the queries rely on that for arrival order.
 */
#include "tools/devserver/EventStore.h"

#include <algorithm>
#include <limits>

namespace devserver {
namespace {

// An INTEGER PRIMARY KEY is SQLite's own row id, so lastInsertRowId gives the id of a new row
// without a query.
constexpr std::string_view kCreateUploads = R"(
  CREATE TABLE IF NOT EXISTS uploads (
    id INTEGER PRIMARY KEY,
    received_at INTEGER NOT NULL,
    sdk_version TEXT,
    device_json TEXT,
    country TEXT,
    mediation_platform TEXT,
    raw_size INTEGER NOT NULL))";

// event_id has no UNIQUE constraint, so an event sent twice is stored twice. Device, country and
// received_at repeat the upload's values, which lets an event be read without a join.
constexpr std::string_view kCreateEvents = R"(
  CREATE TABLE IF NOT EXISTS events (
    id INTEGER PRIMARY KEY,
    upload_id INTEGER NOT NULL REFERENCES uploads(id),
    event_id TEXT NOT NULL,
    event_type TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    session_id TEXT NOT NULL,
    payload_json TEXT NOT NULL,
    device_json TEXT,
    country TEXT,
    received_at INTEGER NOT NULL))";

// Lets countsByType group by walking the index in event_type order.
constexpr std::string_view kCreateEventsByType = "CREATE INDEX IF NOT EXISTS events_by_type ON events(event_type)";

constexpr std::string_view kInsertUpload =
    "INSERT INTO uploads (received_at, sdk_version, device_json, country, mediation_platform, raw_size) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";

constexpr std::string_view kInsertEvent =
    "INSERT INTO events (upload_id, event_id, event_type, created_at, session_id, payload_json, device_json, "
    "country, received_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";

std::int64_t readCount(const SqliteStatement& s) { return s.int64Column(0); }

// Columns are read by position, so this order must match both the SELECT list in uploads() and the
// field order of StoredUpload. readEvent depends on recentEvents() in the same way.
StoredUpload readUpload(const SqliteStatement& s) {
  return {s.int64Column(0),        s.int64Column(1),        s.optionalTextColumn(2), s.optionalTextColumn(3),
          s.optionalTextColumn(4), s.optionalTextColumn(5), s.int64Column(6)};
}

EventTypeCount readTypeCount(const SqliteStatement& s) { return {s.textColumn(0), s.int64Column(1)}; }

StoredEvent readEvent(const SqliteStatement& s) {
  return {s.int64Column(0), s.textColumn(1),         s.textColumn(2),         s.int64Column(3), s.textColumn(4),
          s.textColumn(5),  s.optionalTextColumn(6), s.optionalTextColumn(7), s.int64Column(8)};
}

}  // namespace

platform::Result<std::shared_ptr<EventStore>> EventStore::open(const std::filesystem::path& file, Access access) {
  auto connection = SqliteConnection::open(file, access);
  if (!connection) return connection.error();
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<EventStore> store(new EventStore(std::move(connection).value()));
  if (access == Access::readWrite) {
    if (auto created = store->createTables(); !created) return created.error();
  }
  return store;
}

// Runs at each read-write open, so each statement has to be harmless when repeated. SQLite keeps
// foreign_keys per connection and ignores a change to it inside a transaction, so it is set here,
// ahead of any BEGIN.
platform::Result<void> EventStore::createTables() {
  // WAL lets the read-out read while the server writes.
  for (auto sql : {std::string_view("PRAGMA journal_mode = WAL"), std::string_view("PRAGMA foreign_keys = ON"),
                   kCreateUploads, kCreateEvents, kCreateEventsByType}) {
    if (auto ran = connection_->run(sql); !ran) return ran;
  }
  return {};
}

platform::Result<std::int64_t> EventStore::storeUpload(const EventUpload& upload, std::int64_t receivedAtMs) {
  // Held until COMMIT or ROLLBACK: the connection has a single transaction and a single last row
  // id, and another thread's statement in between would mix with both.
  std::lock_guard lock(mutex_);
  // IMMEDIATE takes SQLite's write lock now, so a competing writer shows up here, before any row
  // is inserted and with nothing to roll back.
  if (auto begun = connection_->run("BEGIN IMMEDIATE"); !begun) return begun.error();
  auto inserted = insertUpload(upload, receivedAtMs);
  if (inserted) {
    // A failed COMMIT can leave the transaction open, so its error replaces the id and leads to
    // the ROLLBACK below.
    if (auto committed = connection_->run("COMMIT"); !committed) inserted = committed.error();
  }
  // SQLite may have rolled back on its own already (a full disk, an I/O error), which makes this one
  // fail harmlessly; the insert's error is the one to report either way.
  if (!inserted) (void)connection_->run("ROLLBACK");
  return inserted;
}

// Expects the caller to hold mutex_ and to have begun a transaction; on an error it returns at
// once and leaves the rows inserted so far for the caller to roll back.
platform::Result<std::int64_t> EventStore::insertUpload(const EventUpload& upload, std::int64_t receivedAtMs) {
  auto uploadRow = connection_->prepare(kInsertUpload);
  if (!uploadRow) return uploadRow.error();
  uploadRow.value()
      .bind(1, receivedAtMs)
      .bind(2, upload.sdkVersion)
      .bind(3, upload.deviceJson)
      .bind(4, upload.country)
      .bind(5, upload.mediationPlatform)
      .bind(6, static_cast<std::int64_t>(upload.rawSize));
  if (auto ran = uploadRow.value().run(); !ran) return ran.error();
  // Must be read before the events are inserted, since each insert changes it.
  const std::int64_t uploadId = connection_->lastInsertRowId();

  auto eventRow = connection_->prepare(kInsertEvent);
  if (!eventRow) return eventRow.error();
  for (const auto& event : upload.events) {
    auto& statement = eventRow.value();
    // One prepared statement serves all events; SQLite refuses new bindings on a statement that
    // has run until it is reset.
    statement.reset();
    statement.bind(1, uploadId)
        .bind(2, std::string_view(event.eventId))
        .bind(3, std::string_view(event.eventType))
        .bind(4, event.createdAt)
        .bind(5, std::string_view(event.sessionId))
        .bind(6, std::string_view(event.payloadJson))
        .bind(7, upload.deviceJson)
        .bind(8, upload.country)
        .bind(9, receivedAtMs);
    if (auto ran = statement.run(); !ran) return ran.error();
  }
  return uploadId;
}

// Takes the non-recursive mutex itself, so it must not be called with the lock held; count()
// therefore does not lock. An error partway drops the rows already read.
template <class Row>
platform::Result<std::vector<Row>> EventStore::select(std::string_view sql, Row (*read)(const SqliteStatement&),
                                                      std::initializer_list<std::int64_t> parameters) const {
  std::lock_guard lock(mutex_);
  auto statement = connection_->prepare(sql);
  if (!statement) return statement.error();
  int index = 1;
  for (const auto parameter : parameters) statement.value().bind(index++, parameter);
  std::vector<Row> rows;
  for (;;) {
    auto row = statement.value().step();
    if (!row) return row.error();
    // A false value marks the end of the results, not a failure.
    if (!row.value()) return rows;
    rows.push_back(read(statement.value()));
  }
}

platform::Result<std::int64_t> EventStore::count(std::string_view sql) const {
  auto counts = select(sql, readCount);
  if (!counts) return counts.error();
  return counts.value().empty() ? 0 : counts.value().front();
}

platform::Result<std::int64_t> EventStore::uploadCount() const { return count("SELECT COUNT(*) FROM uploads"); }

platform::Result<std::int64_t> EventStore::eventCount() const { return count("SELECT COUNT(*) FROM events"); }

platform::Result<std::vector<StoredUpload>> EventStore::uploads() const {
  return select(
      "SELECT id, received_at, sdk_version, device_json, country, mediation_platform, raw_size FROM uploads "
      "ORDER BY id",
      readUpload);
}

platform::Result<std::vector<EventTypeCount>> EventStore::countsByType() const {
  return select("SELECT event_type, COUNT(*) AS n FROM events GROUP BY event_type ORDER BY n DESC, event_type",
                readTypeCount);
}

platform::Result<std::vector<StoredEvent>> EventStore::recentEvents(std::size_t limit) const {
  // A limit above the int64 maximum would turn negative in the cast, and SQLite reads a negative
  // LIMIT as no limit.
  const auto bounded = std::min<std::size_t>(limit, std::numeric_limits<std::int64_t>::max());
  // The inner query picks the newest rows, the outer one restores arrival order: with ids 1 to 5
  // and a limit of 2, it picks 5 and 4 and returns 4, 5.
  return select(
      "SELECT upload_id, event_id, event_type, created_at, session_id, payload_json, device_json, country, "
      "received_at FROM (SELECT * FROM events ORDER BY id DESC LIMIT ?1) ORDER BY id",
      readEvent, {static_cast<std::int64_t>(bounded)});
}

}  // namespace devserver
