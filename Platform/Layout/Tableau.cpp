#include "Platform/Layout/Tableau.h"

#include <cmath>
#include <limits>
#include <utility>

namespace platform::layout {

const Row* Tableau::row(Symbol basic) const {
  auto found = rows_.find(basic);
  return found == rows_.end() ? nullptr : &found->second;
}

double Tableau::value(Symbol symbol) const {
  const Row* basic = row(symbol);
  return basic ? basic->constant() : 0.0;
}

void Tableau::addRow(Symbol subject, Row row) {
  row.solveFor(subject);
  substitute(subject, row);
  rows_.emplace(subject, std::move(row));
}

bool Tableau::addRowWithArtificial(Symbol artificial, const Row& row) {
  Objective phaseOne;
  phaseOne.level(1.0) = row;
  rows_.emplace(artificial, row);
  artificial_ = &phaseOne;
  Pivots pivots;
  optimize(phaseOne, &pivots);
  artificial_ = nullptr;
  if (!nearZero(phaseOne.leadingConstant())) {
    undo(pivots);
    rows_.erase(artificial);
    return false;
  }
  if (auto found = rows_.find(artificial); found != rows_.end()) {
    Row remaining = std::move(found->second);
    rows_.erase(found);
    if (!remaining.cells().empty()) {
      // Any pivotable symbol of the row takes the artificial's place; failing one, the row is all
      // dummies (the constraint repeats required equalities) and a dummy does.
      Symbol entering = remaining.cells().begin()->first;
      for (const auto& [symbol, coefficient] : remaining.cells()) {
        if (symbol.isPivotable()) {
          entering = symbol;
          break;
        }
      }
      remaining.solveFor(artificial, entering);
      substitute(entering, remaining);
      rows_.emplace(entering, std::move(remaining));
    }
  }
  for (auto& [basic, form] : rows_) form.remove(artificial);
  objective_.remove(artificial);
  return true;
}

void Tableau::removeConstraint(const Markers& markers, double strength) {
  for (Symbol error : {markers.marker, markers.other}) {
    if (!error.valid() || error.kind != Symbol::Kind::error) continue;
    if (const Row* basic = row(error))
      objective_.level(strength).insert(*basic, -1.0);
    else
      objective_.level(strength).insert(error, -1.0);
  }
  if (!rows_.contains(markers.marker)) {
    // A marker in no row at all left nothing of its constraint behind.
    if (Symbol leaving = leavingForMarker(markers.marker); leaving.valid()) pivot(leaving, markers.marker);
  }
  rows_.erase(markers.marker);
  optimize();
}

bool Tableau::changeConstant(const Markers& markers, double delta) {
  shift(markers, delta);
  if (!inconsistent_ && dualOptimize()) return true;
  inconsistent_ = false;
  shift(markers, -delta);
  inconsistent_ = false;
  infeasible_.clear();
  return false;
}

void Tableau::optimize() { optimize(objective_); }

void Tableau::optimize(Objective& objective, Pivots* pivots) {
  for (;;) {
    Symbol entering = objective.entering();
    if (!entering.valid()) return;
    Symbol leaving = leavingForEntering(entering);
    // The objective sums errors >= 0, so it is bounded below and some row always limits the step.
    if (!leaving.valid()) return;
    pivot(leaving, entering);
    if (pivots) pivots->emplace_back(leaving, entering);
  }
}

bool Tableau::dualOptimize() {
  Pivots pivots;
  while (!infeasible_.empty()) {
    Symbol leaving = *infeasible_.begin();
    infeasible_.erase(infeasible_.begin());
    auto found = rows_.find(leaving);
    if (found == rows_.end() || found->second.constant() >= 0 || nearZero(found->second.constant())) continue;
    Symbol entering = enteringForLeaving(found->second);
    if (!entering.valid()) {
      undo(pivots);
      infeasible_.clear();
      return false;
    }
    pivot(leaving, entering);
    pivots.emplace_back(leaving, entering);
  }
  return true;
}

// Pivoting back in reverse order restores the basis, and with it every row, up to rounding.
void Tableau::undo(const Pivots& pivots) {
  for (auto done = pivots.rbegin(); done != pivots.rend(); ++done) pivot(done->second, done->first);
}

void Tableau::pivot(Symbol leaving, Symbol entering) {
  auto found = rows_.find(leaving);
  Row form = std::move(found->second);
  rows_.erase(found);
  form.solveFor(leaving, entering);
  substitute(entering, form);
  rows_.emplace(entering, std::move(form));
}

void Tableau::substitute(Symbol symbol, const Row& row) {
  for (auto& [basic, form] : rows_) {
    if (form.substitute(symbol, row)) noteShifted(basic, form);
  }
  objective_.substitute(symbol, row);
  if (artificial_) artificial_->substitute(symbol, row);
}

// The constraint's equation e + c*marker + ... = 0 becoming e + delta + ... = 0 is the old
// equation in marker' = marker + delta/c (c is +-1): the tableau takes that change of variable at
// the marker's row, else the other error's row, else at every row that holds the marker.
void Tableau::shift(const Markers& markers, double delta) {
  if (auto found = rows_.find(markers.marker); found != rows_.end()) {
    found->second.add(-delta * markers.markerCoefficient);
    noteShifted(found->first, found->second);
    return;
  }
  if (auto found = rows_.find(markers.other); markers.other.valid() && found != rows_.end()) {
    found->second.add(-delta * markers.otherCoefficient);
    noteShifted(found->first, found->second);
    return;
  }
  for (auto& [basic, form] : rows_) {
    double coefficient = form.coefficientFor(markers.marker);
    if (coefficient == 0) continue;
    form.add(coefficient * delta * markers.markerCoefficient);
    noteShifted(basic, form);
  }
}

void Tableau::noteShifted(Symbol basic, const Row& row) {
  if (basic.isDummy()) {
    if (!nearZero(row.constant())) inconsistent_ = true;
  } else if (!basic.isExternal() && row.constant() < 0 && !nearZero(row.constant())) {
    infeasible_.insert(basic);
  }
}

// Primal ratio test: the restricted basic that reaches 0 first as entering grows (lowest symbol
// on a tie, which with the lowest entering symbol keeps the simplex from cycling).
Symbol Tableau::leavingForEntering(Symbol entering) const {
  Symbol leaving;
  double best = std::numeric_limits<double>::infinity();
  for (const auto& [basic, form] : rows_) {
    if (basic.isExternal()) continue;
    double coefficient = form.coefficientFor(entering);
    if (coefficient >= 0) continue;
    double ratio = -form.constant() / coefficient;
    if (ratio < best) {
      best = ratio;
      leaving = basic;
    }
  }
  return leaving;
}

// The row to solve a parametric marker from so that its removal keeps every restricted basic
// feasible: a dummy's row (all dummies, nothing moves), else the restricted row that limits the
// marker first going up, else going down, else an external row.
Symbol Tableau::leavingForMarker(Symbol marker) const {
  Symbol up, down, external;
  double upRatio = std::numeric_limits<double>::infinity();
  double downRatio = upRatio;
  for (const auto& [basic, form] : rows_) {
    double coefficient = form.coefficientFor(marker);
    if (coefficient == 0) continue;
    if (basic.isDummy()) return basic;
    if (basic.isExternal()) {
      if (!external.valid()) external = basic;
      continue;
    }
    double ratio = form.constant() / std::abs(coefficient);
    Symbol& candidate = coefficient < 0 ? up : down;
    double& best = coefficient < 0 ? upRatio : downRatio;
    if (ratio < best) {
      best = ratio;
      candidate = basic;
    }
  }
  return up.valid() ? up : down.valid() ? down : external;
}

// Dual ratio test: of the symbols that can lift the infeasible row, the one whose entry raises the
// objective least (lexicographically), lowest symbol on a tie.
Symbol Tableau::enteringForLeaving(const Row& row) const {
  Symbol entering;
  double enteringCoefficient = 0;
  for (const auto& [symbol, coefficient] : row.cells()) {
    if (coefficient <= 0 || !symbol.isPivotable()) continue;
    if (!entering.valid() || objective_.ratioLess(symbol, coefficient, entering, enteringCoefficient)) {
      entering = symbol;
      enteringCoefficient = coefficient;
    }
  }
  return entering;
}

}  // namespace platform::layout
