#include "Platform/Layout/Objective.h"

#include <algorithm>

namespace platform::layout {

Objective::Objective(const Row& row) {
  levels_.push_back(Level{1.0, row});
  noteChanged(row);
}

void Objective::add(double strength, Symbol symbol, double coefficient) {
  level(strength).insert(symbol, coefficient);
  unchecked_.insert(symbol);
}

void Objective::add(double strength, const Row& row, double coefficient) {
  level(strength).insert(row, coefficient);
  noteChanged(row);
}

Row& Objective::level(double strength) {
  auto at = std::find_if(levels_.begin(), levels_.end(), [&](const Level& l) { return l.strength <= strength; });
  if (at == levels_.end() || at->strength != strength) at = levels_.insert(at, Level{strength, Row()});
  return at->row;
}

double Objective::leadingConstant() const { return levels_.empty() ? 0.0 : levels_.front().row.constant(); }

void Objective::substitute(Symbol symbol, const Row& row) {
  bool changed = false;
  for (Level& level : levels_) changed = level.row.substitute(symbol, row) || changed;
  if (changed) noteChanged(row);
}

void Objective::remove(Symbol symbol) {
  for (Level& level : levels_) level.row.remove(symbol);
}

void Objective::noteChanged(const Row& row) {
  for (const auto& [symbol, coefficient] : row.cells()) unchecked_.insert(symbol);
}

Symbol Objective::entering() {
  for (auto at = unchecked_.begin(); at != unchecked_.end(); at = unchecked_.erase(at)) {
    if (at->isPivotable() && leadingSign(*at) < 0) return *at;
  }
  return {};
}

bool Objective::ratioLess(Symbol a, double aDivisor, Symbol b, double bDivisor) const {
  for (const Level& level : levels_) {
    double difference = level.row.coefficientFor(a) / aDivisor - level.row.coefficientFor(b) / bDivisor;
    if (!nearZero(difference)) return difference < 0;
  }
  return false;
}

int Objective::leadingSign(Symbol symbol) const {
  for (const Level& level : levels_) {
    double coefficient = level.row.coefficientFor(symbol);
    if (!nearZero(coefficient)) return coefficient < 0 ? -1 : 1;
  }
  return 0;
}

}  // namespace platform::layout
