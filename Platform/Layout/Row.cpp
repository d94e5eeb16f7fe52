#include "Platform/Layout/Row.h"

#include <algorithm>

namespace platform::layout {

namespace {

// Where symbol's cell is or would go.
template <class Iterator>
Iterator placeOf(Iterator begin, Iterator end, Symbol symbol) {
  return std::lower_bound(begin, end, symbol, [](const Row::Cell& cell, Symbol wanted) { return cell.first < wanted; });
}

template <class Cells>
auto placeOf(Cells& cells, Symbol symbol) {
  return placeOf(cells.begin(), cells.end(), symbol);
}

// placeOf by steps that double, from the front of the range or from its back: a few steps when
// the place is near that end, as it is cell after cell when two rows of like length merge.
template <class Iterator>
Iterator placeFromFront(Iterator begin, Iterator end, Symbol symbol) {
  for (std::ptrdiff_t step = 1;; step *= 2) {
    if (end - begin <= step) return placeOf(begin, end, symbol);
    Iterator probe = begin + step;
    if (!(probe->first < symbol)) return placeOf(begin, probe + 1, symbol);
    begin = probe + 1;
  }
}

template <class Iterator>
Iterator placeFromBack(Iterator begin, Iterator end, Symbol symbol) {
  for (std::ptrdiff_t step = 1;; step *= 2) {
    if (end - begin <= step) return placeOf(begin, end, symbol);
    Iterator probe = end - step;
    if (probe->first < symbol) return placeOf(probe + 1, end, symbol);
    end = probe;
  }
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

void Row::insert(const Row& other, double coefficient, std::vector<Symbol>* entered) {
  if (&other == this) {
    Row copy = other;
    insert(copy, coefficient, entered);
    return;
  }
  constant_ += other.constant_ * coefficient;
  if (cells_.empty()) {
    cells_.reserve(other.cells_.size());
    for (const auto& [symbol, value] : other.cells_) {
      if (nearZero(value * coefficient)) continue;
      cells_.emplace_back(symbol, value * coefficient);
      if (entered) entered->push_back(symbol);
    }
    return;
  }
  // Merged in place from the back, so that a row keeps its storage: rows grow long in a stacked
  // layout, and the objective is long and merged into at every pivot.
  std::size_t fresh = 0;
  for (auto from = cells_.begin(); const Cell& cell : other.cells_) {
    from = placeFromFront(from, cells_.end(), cell.first);
    if (from == cells_.end() || from->first != cell.first) ++fresh;
  }
  const auto before = std::ptrdiff_t(cells_.size());
  cells_.resize(cells_.size() + fresh);
  auto mine = cells_.begin() + before;  // past my last cell not yet merged
  auto write = cells_.end();
  bool holes = false;  // cancelled cells, marked by an invalid symbol until the end
  auto theirs = other.cells_.rbegin();
  for (; theirs != other.cells_.rend() && write != mine; ++theirs) {
    while (mine != cells_.begin() && std::prev(mine)->first > theirs->first) *--write = *--mine;
    double value = theirs->second * coefficient;
    bool held = mine != cells_.begin() && std::prev(mine)->first == theirs->first;
    if (held) value += (--mine)->second;
    if (nearZero(value)) {
      *--write = Cell{Symbol{}, 0.0};
      holes = true;
      continue;
    }
    *--write = Cell{theirs->first, value};
    if (entered && !held) entered->push_back(theirs->first);
  }
  // Every symbol left in other is one of mine, which stand where they are.
  for (; theirs != other.cells_.rend(); ++theirs) {
    mine = placeFromBack(cells_.begin(), mine, theirs->first);
    double value = theirs->second * coefficient;
    value += mine->second;
    if (nearZero(value)) {
      mine->first = Symbol{};
      holes = true;
    } else {
      mine->second = value;
    }
  }
  if (holes) std::erase_if(cells_, [](const Cell& cell) { return !cell.first.valid(); });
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

bool Row::substitute(Symbol symbol, const Row& row, std::vector<Symbol>* entered) {
  auto found = find(cells_, symbol);
  if (found == cells_.end()) return false;
  double coefficient = found->second;
  cells_.erase(found);
  insert(row, coefficient, entered);
  return true;
}

}  // namespace platform::layout
