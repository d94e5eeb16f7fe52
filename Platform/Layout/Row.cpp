#include "Platform/Layout/Row.h"

#include <algorithm>

namespace platform::layout {

namespace {

// Where symbol's cell is or would go.
template <class Cells>
auto placeOf(Cells& cells, Symbol symbol) {
  return std::lower_bound(cells.begin(), cells.end(), symbol,
                          [](const Row::Cell& cell, Symbol wanted) { return cell.first < wanted; });
}

template <class Cells>
auto find(Cells& cells, Symbol symbol) {
  auto at = placeOf(cells, symbol);
  return at != cells.end() && at->first == symbol ? at : cells.end();
}

}  // namespace

double Row::coefficientFor(Symbol symbol) const {
  auto found = find(cells_, symbol);
  return found == cells_.end() ? 0.0 : found->second;
}

void Row::insert(Symbol symbol, double coefficient) {
  auto at = placeOf(cells_, symbol);
  if (at == cells_.end() || at->first != symbol) {
    if (!nearZero(coefficient)) cells_.insert(at, Cell{symbol, coefficient});
  } else if (nearZero(at->second += coefficient)) {
    cells_.erase(at);
  }
}

void Row::insert(const Row& other, double coefficient, RowChanges* changes) {
  constant_ += other.constant_ * coefficient;
  std::vector<Cell> merged;
  merged.reserve(cells_.size() + other.cells_.size());
  auto mine = cells_.begin();
  auto theirs = other.cells_.begin();
  while (mine != cells_.end() || theirs != other.cells_.end()) {
    if (theirs == other.cells_.end() || (mine != cells_.end() && mine->first < theirs->first)) {
      merged.push_back(*mine++);
      continue;
    }
    double value = theirs->second * coefficient;
    bool held = mine != cells_.end() && mine->first == theirs->first;
    if (held) value += (mine++)->second;
    if (!nearZero(value)) {
      merged.emplace_back(theirs->first, value);
      if (changes && !held) changes->entered.push_back(theirs->first);
    } else if (changes && held) {
      changes->left.push_back(theirs->first);
    }
    ++theirs;
  }
  cells_ = std::move(merged);
}

void Row::remove(Symbol symbol) {
  if (auto found = find(cells_, symbol); found != cells_.end()) cells_.erase(found);
}

void Row::reverseSign() {
  constant_ = -constant_;
  for (Cell& cell : cells_) cell.second = -cell.second;
}

void Row::solveFor(Symbol symbol) {
  auto found = find(cells_, symbol);
  double factor = -1.0 / found->second;
  cells_.erase(found);
  constant_ *= factor;
  for (Cell& cell : cells_) cell.second *= factor;
}

void Row::solveFor(Symbol lhs, Symbol rhs) {
  insert(lhs, -1.0);
  solveFor(rhs);
}

bool Row::substitute(Symbol symbol, const Row& row, RowChanges* changes) {
  auto found = find(cells_, symbol);
  if (found == cells_.end()) return false;
  double coefficient = found->second;
  cells_.erase(found);
  insert(row, coefficient, changes);
  return true;
}

}  // namespace platform::layout
