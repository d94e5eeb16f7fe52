#include "Platform/Layout/Columns.h"

namespace platform::layout {

const Columns::Rows& Columns::of(Symbol symbol) const {
  static const Rows none;
  auto found = columns_.find(symbol);
  return found == columns_.end() ? none : found->second;
}

Columns::Rows Columns::take(Symbol symbol) {
  auto node = columns_.extract(symbol);
  return node ? std::move(node.mapped()) : Rows();
}

void Columns::addRow(BasicRow& row) {
  for (const auto& [symbol, coefficient] : row.row.cells()) add(symbol, row);
}

void Columns::removeRow(BasicRow& row) {
  for (const auto& [symbol, coefficient] : row.row.cells()) remove(symbol, row);
}

void Columns::add(Symbol symbol, BasicRow& row) { columns_[symbol].insert(&row); }

void Columns::remove(Symbol symbol, BasicRow& row) {
  auto found = columns_.find(symbol);
  if (found == columns_.end()) return;
  found->second.erase(&row);
  if (found->second.empty()) columns_.erase(found);
}

void Columns::apply(const RowChanges& changes, BasicRow& row) {
  for (Symbol symbol : changes.entered) add(symbol, row);
  for (Symbol symbol : changes.left) remove(symbol, row);
}

}  // namespace platform::layout
