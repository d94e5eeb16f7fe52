#include "Platform/Layout/Tableau.h"

#include <cmath>
#include <limits>
#include <utility>

namespace platform::layout {

namespace {

// Whether (ratio, symbol) beats the best so far: the lower ratio, the lower symbol on a tie.
bool better(double ratio, Symbol symbol, double bestRatio, Symbol best) {
  return ratio < bestRatio || (ratio == bestRatio && best.valid() && symbol < best);
}

}  // namespace

const Row* Tableau::row(Symbol basic) const {
  auto found = rows_.find(basic);
  return found == rows_.end() ? nullptr : &found->second->row;
}

double Tableau::value(Symbol symbol) const {
  const Row* basic = row(symbol);
  return basic ? basic->constant() : 0.0;
}

void Tableau::addRow(Symbol subject, Row row) {
  row.solveFor(subject);
  substitute(subject, row);
  insertRow(subject, std::move(row));
}

bool Tableau::addRowWithArtificial(Symbol artificial, const Row& row) {
  Objective phaseOne(row);
  insertRow(artificial, row);
  artificial_ = &phaseOne;
  Pivots pivots;
  optimize(phaseOne, &pivots);
  artificial_ = nullptr;
  if (!nearZero(phaseOne.leadingConstant())) {
    undo(pivots);
    if (rows_.contains(artificial)) takeRow(artificial);
    return false;
  }
  if (rows_.contains(artificial)) {
    Row remaining = takeRow(artificial);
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
      insertRow(entering, std::move(remaining));
    }
  }
  for (BasicRow* holding : columns_.take(artificial)) holding->row.remove(artificial);
  objective_.remove(artificial);
  return true;
}

void Tableau::removeConstraint(const Markers& markers, double strength) {
  for (Symbol error : {markers.marker, markers.other}) {
    if (!error.valid() || error.kind() != Symbol::Kind::error) continue;
    if (const Row* basic = row(error))
      objective_.add(strength, *basic, -1.0);
    else
      objective_.add(strength, error, -1.0);
  }
  if (!rows_.contains(markers.marker)) {
    // A marker in no row at all left nothing of its constraint behind.
    if (Symbol leaving = leavingForMarker(markers.marker); leaving.valid()) pivot(leaving, markers.marker);
  }
  if (rows_.contains(markers.marker)) takeRow(markers.marker);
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
    const Row* form = row(leaving);
    if (!form || form->constant() >= 0 || nearZero(form->constant())) continue;
    Symbol entering = enteringForLeaving(*form);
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

void Tableau::insertRow(Symbol basic, Row row) {
  std::unique_ptr<BasicRow> added;
  if (spareRows_.empty()) {
    added = std::make_unique<BasicRow>();
  } else {
    added = std::move(spareRows_.back());
    spareRows_.pop_back();
  }
  added->basic = basic;
  added->row = std::move(row);
  columns_.addRow(*added);
  rows_.emplace(basic, std::move(added));
  reindexIfStale();
}

Row Tableau::takeRow(Symbol basic) {
  std::unique_ptr<BasicRow> taken = std::move(rows_.extract(basic).mapped());
  Row row = std::exchange(taken->row, Row());
  spareRows_.push_back(std::move(taken));
  columns_.noteLeft(row.cells().size());
  reindexIfStale();
  return row;
}

void Tableau::reindexIfStale() {
  if (!columns_.mostlyStale()) return;
  columns_.clear();
  for (auto& [basic, held] : rows_) columns_.addRow(*held);
}

// The row stays where it is, under its new basic symbol: of the columns, only those of the two
// symbols change.
void Tableau::pivot(Symbol leaving, Symbol entering) {
  std::unique_ptr<BasicRow> pivoted = std::move(rows_.extract(leaving).mapped());
  pivoted->row.solveFor(leaving, entering);
  pivoted->basic = entering;
  columns_.add(leaving, *pivoted);
  substitute(entering, pivoted->row);
  rows_.emplace(entering, std::move(pivoted));
  reindexIfStale();
}

void Tableau::substitute(Symbol symbol, const Row& row) {
  std::vector<Symbol> entered;
  std::size_t cancelled = 0;
  for (BasicRow* holding : columns_.take(symbol)) {
    entered.clear();
    std::size_t before = holding->row.cells().size();
    holding->row.substitute(symbol, row, &entered);
    for (Symbol added : entered) columns_.add(added, *holding);
    cancelled += before - 1 + entered.size() - holding->row.cells().size();
    noteShifted(holding->basic, holding->row);
  }
  columns_.noteLeft(cancelled);
  objective_.substitute(symbol, row);
  if (artificial_) artificial_->substitute(symbol, row);
}

// The constraint's equation e + c*marker + ... = 0 becoming e + delta + ... = 0 is the old
// equation in marker' = marker + delta/c (c is +-1): the tableau takes that change of variable at
// the marker's row, else the other error's row, else at every row that holds the marker.
void Tableau::shift(const Markers& markers, double delta) {
  if (rows_.contains(markers.marker)) {
    BasicRow& own = rowOf(markers.marker);
    own.row.add(-delta * markers.markerCoefficient);
    noteShifted(own.basic, own.row);
    return;
  }
  if (markers.other.valid() && rows_.contains(markers.other)) {
    BasicRow& own = rowOf(markers.other);
    own.row.add(-delta * markers.otherCoefficient);
    noteShifted(own.basic, own.row);
    return;
  }
  for (BasicRow* holding : columns_.of(markers.marker)) {
    holding->row.add(holding->row.coefficientFor(markers.marker) * delta * markers.markerCoefficient);
    noteShifted(holding->basic, holding->row);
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
Symbol Tableau::leavingForEntering(Symbol entering) {
  Symbol leaving;
  double best = std::numeric_limits<double>::infinity();
  for (const BasicRow* holding : columns_.of(entering)) {
    if (holding->basic.isExternal()) continue;
    double coefficient = holding->row.coefficientFor(entering);
    if (coefficient >= 0) continue;
    double ratio = -holding->row.constant() / coefficient;
    if (better(ratio, holding->basic, best, leaving)) {
      best = ratio;
      leaving = holding->basic;
    }
  }
  return leaving;
}

// The row to solve a parametric marker from so that its removal keeps every restricted basic
// feasible: a dummy's row (all dummies, nothing moves), else the restricted row that limits the
// marker first going up, else going down, else an external row; the lowest symbol of each kind.
Symbol Tableau::leavingForMarker(Symbol marker) {
  Symbol dummy, up, down, external;
  double upRatio = std::numeric_limits<double>::infinity();
  double downRatio = upRatio;
  for (const BasicRow* holding : columns_.of(marker)) {
    Symbol basic = holding->basic;
    if (basic.isDummy()) {
      if (!dummy.valid() || basic < dummy) dummy = basic;
      continue;
    }
    if (basic.isExternal()) {
      if (!external.valid() || basic < external) external = basic;
      continue;
    }
    double coefficient = holding->row.coefficientFor(marker);
    double ratio = holding->row.constant() / std::abs(coefficient);
    Symbol& candidate = coefficient < 0 ? up : down;
    double& best = coefficient < 0 ? upRatio : downRatio;
    if (better(ratio, basic, best, candidate)) {
      best = ratio;
      candidate = basic;
    }
  }
  if (dummy.valid()) return dummy;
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
