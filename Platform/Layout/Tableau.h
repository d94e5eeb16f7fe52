#pragma once

#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/Layout/BasicRow.h"
#include "Platform/Layout/Columns.h"
#include "Platform/Layout/Markers.h"
#include "Platform/Layout/Objective.h"
#include "Platform/Layout/Row.h"
#include "Platform/Layout/Symbol.h"

namespace platform::layout {

// The simplex tableau in basic feasible solved form: every basic symbol's row in terms of the
// parametric symbols (which are 0), restricted basics >= 0, and the objective at its minimum.
// Rows of restricted symbols never hold external ones: a row holding a variable makes one of its
// variables basic, and a variable leaves the basis only where no restricted row is touched.
class Tableau {
 public:
  Objective& objective() { return objective_; }
  const Row* row(Symbol basic) const;
  // The symbol's value in the current solution.
  double value(Symbol symbol) const;

  // Adds the equation row = 0 solved for subject, a symbol of it that can become basic at once.
  void addRow(Symbol subject, Row row);
  // Adds the equation row = 0 when none can: an artificial symbol stands for the row and is
  // minimised to 0. False, with the tableau as before, when it cannot be: the constraint conflicts
  // with required ones.
  bool addRowWithArtificial(Symbol artificial, const Row& row);
  // Takes a constraint out again: its errors leave the objective, its marker's row goes.
  void removeConstraint(const Markers& markers, double strength);
  // The constraint's expression constant grows by delta; re-solved by the dual simplex. False, with
  // the tableau as before, when required constraints could no longer all hold.
  bool changeConstant(const Markers& markers, double delta);
  // The primal simplex, from a feasible tableau.
  void optimize();

 private:
  // (leaving, entering) of each pivot an optimisation made, to take back when it is refused.
  using Pivots = std::vector<std::pair<Symbol, Symbol>>;

  void optimize(Objective& objective, Pivots* pivots = nullptr);
  bool dualOptimize();
  void undo(const Pivots& pivots);
  // Every row enters and leaves the tableau through these two, which keep the columns in step.
  void insertRow(Symbol basic, Row row);
  Row takeRow(Symbol basic);
  // Where every row is in rows_.
  void reindexIfStale();
  BasicRow& rowOf(Symbol basic) { return *rows_.find(basic)->second; }
  void pivot(Symbol leaving, Symbol entering);
  void substitute(Symbol symbol, const Row& row);
  void shift(const Markers& markers, double delta);
  void noteShifted(Symbol basic, const Row& row);
  Symbol leavingForEntering(Symbol entering);
  Symbol leavingForMarker(Symbol marker);
  Symbol enteringForLeaving(const Row& row) const;

  // Ties in a ratio test go to the lowest symbol, so pivots do not depend on the order of rows.
  std::unordered_map<Symbol, std::unique_ptr<BasicRow>, SymbolHash> rows_;
  std::vector<std::unique_ptr<BasicRow>> spareRows_;  // left the tableau; the columns may name them
  Columns columns_;
  Objective objective_;
  Objective* artificial_ = nullptr;  // during addRowWithArtificial
  std::set<Symbol> infeasible_;      // restricted basics a shift may have driven below 0
  bool inconsistent_ = false;        // a shift moved a dummy's row off 0
};

}  // namespace platform::layout
