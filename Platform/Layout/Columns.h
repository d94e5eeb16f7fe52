#pragma once

#include <unordered_map>
#include <unordered_set>

#include "Platform/Layout/BasicRow.h"
#include "Platform/Layout/Row.h"
#include "Platform/Layout/Symbol.h"

namespace platform::layout {

// The tableau's column index: for each symbol, the rows that hold it. A substitution or a ratio
// test then visits the rows that hold a symbol instead of every row.
class Columns {
 public:
  using Rows = std::unordered_set<BasicRow*>;

  // The rows that hold symbol, in no particular order.
  const Rows& of(Symbol symbol) const;
  // Takes symbol's column out: its rows are about to lose it.
  Rows take(Symbol symbol);

  void addRow(BasicRow& row);
  void removeRow(BasicRow& row);
  void add(Symbol symbol, BasicRow& row);
  void remove(Symbol symbol, BasicRow& row);
  void apply(const RowChanges& changes, BasicRow& row);

 private:
  std::unordered_map<Symbol, Rows, SymbolHash> columns_;
};

}  // namespace platform::layout
