#include "Platform/Layout/Columns.h"

#include <algorithm>

namespace platform::layout {

namespace {

// Small tableaus are never swept: their stale entries go as their columns are read.
constexpr std::size_t kSweepSlack = 1024;

}  // namespace

const Columns::Rows& Columns::of(Symbol symbol) {
  static const Rows none;
  auto found = columns_.find(symbol);
  if (found == columns_.end()) return none;
  prune(symbol, found->second);
  return found->second;
}

Columns::Rows Columns::take(Symbol symbol) {
  auto node = columns_.extract(symbol);
  if (!node) return {};
  prune(symbol, node.mapped());
  entries_ -= node.mapped().size();
  return std::move(node.mapped());
}

void Columns::add(Symbol symbol, BasicRow& row) {
  columns_[symbol].push_back(&row);
  ++entries_;
}

void Columns::addRow(BasicRow& row) {
  for (const auto& [symbol, coefficient] : row.row.cells()) add(symbol, row);
}

void Columns::noteLeft(std::size_t count) {
  stale_ += count;
  if (stale_ > kSweepSlack && 2 * stale_ > entries_) sweep();
}

void Columns::prune(Symbol symbol, Rows& rows) {
  std::size_t before = rows.size();
  std::erase_if(rows, [symbol](const BasicRow* row) { return row->row.coefficientFor(symbol) == 0; });
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  entries_ -= before - rows.size();
  stale_ -= std::min(stale_, before - rows.size());
}

void Columns::sweep() {
  for (auto column = columns_.begin(); column != columns_.end();) {
    prune(column->first, column->second);
    column = column->second.empty() ? columns_.erase(column) : std::next(column);
  }
  stale_ = 0;
}

}  // namespace platform::layout
