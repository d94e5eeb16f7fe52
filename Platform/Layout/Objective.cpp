#include "Platform/Layout/Objective.h"

#include <algorithm>

namespace platform::layout {

Row& Objective::level(double strength) {
  auto at = std::find_if(levels_.begin(), levels_.end(), [&](const Level& l) { return l.strength <= strength; });
  if (at == levels_.end() || at->strength != strength) at = levels_.insert(at, Level{strength, Row()});
  return at->row;
}

double Objective::leadingConstant() const { return levels_.empty() ? 0.0 : levels_.front().row.constant(); }

void Objective::substitute(Symbol symbol, const Row& row) {
  for (Level& level : levels_) level.row.substitute(symbol, row);
}

void Objective::remove(Symbol symbol) {
  for (Level& level : levels_) level.row.remove(symbol);
}

Symbol Objective::entering() const {
  Symbol best;
  for (const Level& level : levels_) {
    for (const auto& [symbol, coefficient] : level.row.cells()) {
      if (best.valid() && symbol.id >= best.id) break;  // cells are ordered by id
      if (symbol.isPivotable() && leadingSign(symbol) < 0) {
        best = symbol;
        break;
      }
    }
  }
  return best;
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
