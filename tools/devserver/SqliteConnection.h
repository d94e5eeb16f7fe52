#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "Platform/Foundation/Result.h"
#include "tools/devserver/SqliteStatement.h"

struct sqlite3;

namespace devserver {

// One SQLite database connection. Not thread-safe: its owner serialises use.
class SqliteConnection {
 public:
  enum class Access { readWrite, readOnly };

  // readWrite creates the file when missing; readOnly needs it to exist.
  static platform::Result<std::unique_ptr<SqliteConnection>> open(const std::filesystem::path& file, Access access);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // `sql` is always a constant of ours; outside values are bound to the statement.
  platform::Result<SqliteStatement> prepare(std::string_view sql);
  platform::Result<void> run(std::string_view sql);  // a constant statement without parameters
  std::int64_t lastInsertRowId() const;

 private:
  explicit SqliteConnection(sqlite3* database) : database_(database) {}

  sqlite3* database_;
};

}  // namespace devserver
