#include "Platform/Layout/Columns.h"

#include <algorithm>

namespace platform::layout {

namespace {

// Small tableaus are never indexed afresh: their stale entries go as their columns are read.
constexpr std::size_t kStaleSlack = 1024;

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

void Columns::noteLeft(std::size_t count) { stale_ += count; }

bool Columns::mostlyStale() const { return stale_ > kStaleSlack && 2 * stale_ > entries_; }

void Columns::clear() {
  columns_.clear();
  entries_ = 0;
  stale_ = 0;
}

void Columns::prune(Symbol symbol, Rows& rows) {
  std::size_t before = rows.size();
  const std::uint64_t prune = ++prunes_;
  std::erase_if(rows, [symbol, prune](BasicRow* row) {
    if (row->lastPrune == prune || row->row.coefficientFor(symbol) == 0) return true;
    row->lastPrune = prune;
    return false;
  });
  entries_ -= before - rows.size();
  stale_ -= std::min(stale_, before - rows.size());
}

}  // namespace platform::layout
