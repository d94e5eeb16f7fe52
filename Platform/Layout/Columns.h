#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Platform/Layout/BasicRow.h"
#include "Platform/Layout/Symbol.h"

namespace platform::layout {

// The tableau's column index: for each symbol, the rows that hold it, so that a substitution or a
// ratio test visits those rows instead of every row. A stacked layout fills its rows with
// hundreds of symbols, so an entry costs one append: a row that loses a symbol, or leaves the
// tableau, stays named in that column until the column is read, which drops it. When such stale
// entries could make up half the index, the tableau indexes its rows afresh. Rows are never freed
// while the index may name them: the tableau keeps rows that left, empty, for reuse.
class Columns {
 public:
  using Rows = std::vector<BasicRow*>;

  // The rows that hold symbol, each once, in no particular order.
  const Rows& of(Symbol symbol);
  // The same, taken out of the index: those rows are about to lose the symbol.
  Rows take(Symbol symbol);
  // symbol entered row, which did not hold it.
  void add(Symbol symbol, BasicRow& row);
  // row entered the tableau.
  void addRow(BasicRow& row);
  // count symbols left rows other than through take(): a row cancelled them, or left the tableau.
  void noteLeft(std::size_t count);
  // Whether stale entries could make up half the index: then forget everything and add every row.
  bool mostlyStale() const;
  void clear();

 private:
  // Drops the rows that no longer hold symbol, and repeats.
  void prune(Symbol symbol, Rows& rows);

  std::unordered_map<Symbol, Rows, SymbolHash> columns_;
  std::size_t entries_ = 0;
  std::size_t stale_ = 0;  // at most; repeats of a row count among them
  // Numbers each prune, to find repeats; never restarts, as rows keep the number they last saw.
  std::uint64_t prunes_ = 0;
};

}  // namespace platform::layout
