/*
 * Opens an SQLite database, owns its handle and prepares or runs SQL on it. open() is the way to
 * get a connection, and it returns one only after the handle is open and configured. SQLite
 * failures become errors carrying its message.
 */
#include "tools/devserver/SqliteConnection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/devserver/DevServerError.h"

namespace devserver {
namespace {

constexpr int kBusyTimeoutMs = 5000;  // the read-out may run while the server writes

// The uploads hold device identifiers: a new database is its owner's alone, as the SDK's files are.
// SQLite gives its journal and write-ahead log the database file's permissions.
platform::Result<void> createOwnerOnly(const std::filesystem::path& file) {
  // O_EXCL makes this create the file or leave it alone: an existing database keeps its contents
  // and permissions, and EEXIST counts as success.
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (descriptor >= 0) {
    ::close(descriptor);  // an empty file is an empty database
  } else if (errno != EEXIST) {
    return devServerError("cannot create the database " + file.string() + ": " + std::strerror(errno));
  }
  return {};
}

}  // namespace

platform::Result<std::unique_ptr<SqliteConnection>> SqliteConnection::open(const std::filesystem::path& file,
                                                                           Access access) {
  if (access == Access::readWrite) {
    // This must come before SQLite opens the file, since SQLite would create a missing one with
    // its own default permissions.
    if (auto created = createOwnerOnly(file); !created) return created.error();
  }
  const int flags = access == Access::readWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  sqlite3* database = nullptr;
  // NOMUTEX turns off SQLite's lock on the connection, so two threads must not use one connection
  // at the same time.
  const int code = sqlite3_open_v2(file.c_str(), &database, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) {
    // SQLite usually provides a handle even when opening fails. The message belongs to that
    // handle, so it is copied before the close.
    std::string message = "cannot open the database " + file.string() + ": " +
                          (database ? sqlite3_errmsg(database) : sqlite3_errstr(code));
    sqlite3_close(database);
    return devServerError(std::move(message));
  }
  sqlite3_busy_timeout(database, kBusyTimeoutMs);
  sqlite3_extended_result_codes(database, 1);
  return std::unique_ptr<SqliteConnection>(new SqliteConnection(database));
}

// sqlite3_close() refuses while prepared statements remain, so they must be finalized before the
// connection goes.
SqliteConnection::~SqliteConnection() { sqlite3_close(database_); }

platform::Result<SqliteStatement> SqliteConnection::prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  // The length is passed, so `sql` needs no terminating null. Only the first statement in the text
  // is compiled, and anything after it is ignored.
  const int code = sqlite3_prepare_v2(database_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  if (code != SQLITE_OK) {
    sqlite3_finalize(statement);
    return devServerError(std::string("database: ") + sqlite3_errmsg(database_));
  }
  return SqliteStatement(database_, statement);
}

platform::Result<void> SqliteConnection::run(std::string_view sql) {
  auto statement = prepare(sql);
  if (!statement) return statement.error();
  return statement.value().run();
}

std::int64_t SqliteConnection::lastInsertRowId() const { return sqlite3_last_insert_rowid(database_); }

}  // namespace devserver
