#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace devserver {

// One prepared statement. Values only ever reach SQL through bind(), never through the text.
// A bind failure is kept and reported by the next step().
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* database, sqlite3_stmt* statement) : database_(database), statement_(statement) {}
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&&) = delete;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters count from 1, as in SQL.
  SqliteStatement& bind(int index, std::int64_t value);
  SqliteStatement& bind(int index, std::string_view text);
  SqliteStatement& bind(int index, const std::optional<std::string>& text);  // null when absent

  // True while a row is ready, false when done.
  platform::Result<bool> step();
  // Runs to completion, ignoring rows.
  platform::Result<void> run();
  // Ready to run again with new values.
  void reset();

  std::int64_t int64Column(int index) const;
  std::string textColumn(int index) const;
  std::optional<std::string> optionalTextColumn(int index) const;

 private:
  void noteBindResult(int code);

  sqlite3* database_;
  sqlite3_stmt* statement_;
  platform::ErrorPtr bindError_;
};

}  // namespace devserver
