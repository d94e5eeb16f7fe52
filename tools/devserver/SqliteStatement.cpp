/*
 * Wraps the life of one prepared statement: values are bound, step() or run() executes it, the
 * column readers take the current row, and the destructor finalizes it. Bind calls chain because
 * they report nothing themselves; a failure waits in bindError_ until step() returns it. To run a
 * statement again, call reset() before binding, since SQLite refuses new values on a statement
 * that is mid-run.
 */
#include "tools/devserver/SqliteStatement.h"

#include <sqlite3.h>

#include "tools/devserver/DevServerError.h"

namespace devserver {

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : database_(other.database_), statement_(other.statement_), bindError_(std::move(other.bindError_)) {
  // Leaves one owner; finalizing null in the moved-from destructor does nothing.
  other.statement_ = nullptr;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
  noteBindResult(sqlite3_bind_int64(statement_, index, value));
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view may dangle once bind() returns.
  noteBindResult(sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const std::optional<std::string>& text) {
  if (text) return bind(index, std::string_view(*text));
  noteBindResult(sqlite3_bind_null(statement_, index));
  return *this;
}

void SqliteStatement::noteBindResult(int code) {
  // The first failure wins; later ones in the same chain don't replace it.
  if (code != SQLITE_OK && !bindError_) {
    bindError_ = devServerError(std::string("database: cannot bind a value: ") + sqlite3_errstr(code));
  }
}

platform::Result<bool> SqliteStatement::step() {
  // Checked before SQLite is called, so a statement with a missing value never executes.
  if (bindError_) return bindError_;
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  return devServerError(std::string("database: ") + sqlite3_errmsg(database_));
}

platform::Result<void> SqliteStatement::run() {
  for (;;) {
    auto row = step();
    if (!row) return row.error();
    if (!row.value()) return {};
  }
}

void SqliteStatement::reset() {
  sqlite3_reset(statement_);
  // sqlite3_reset() keeps the old bindings; clearing them makes each parameter NULL until it is
  // bound again.
  sqlite3_clear_bindings(statement_);
  bindError_ = nullptr;
}

std::int64_t SqliteStatement::int64Column(int index) const { return sqlite3_column_int64(statement_, index); }

// SQL NULL and an empty string both come back as ""; optionalTextColumn() tells them apart.
std::string SqliteStatement::textColumn(int index) const { return optionalTextColumn(index).value_or(""); }

std::optional<std::string> SqliteStatement::optionalTextColumn(int index) const {
  // The text is fetched before its size: this call may convert the value, and the byte count must
  // describe the converted form. Using the count also keeps embedded NULs.
  const auto* text = sqlite3_column_text(statement_, index);
  if (!text) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement_, index)));
}

}  // namespace devserver
