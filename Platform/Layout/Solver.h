#pragma once

#include <cstdint>
#include <unordered_map>

#include "Platform/Foundation/Result.h"
#include "Platform/Layout/Constraint.h"
#include "Platform/Layout/Markers.h"
#include "Platform/Layout/SolverError.h"
#include "Platform/Layout/Tableau.h"
#include "Platform/Layout/Variable.h"

namespace platform::layout {

// An incremental linear constraint solver (the Cassowary simplex): required constraints always
// hold; weaker ones are met as well as their strengths allow. Changing a constant or suggesting an
// edit value re-solves from the current solution instead of from scratch. Not thread-safe: one
// thread at a time, the one that lays out.
class Solver {
 public:
  Solver();
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // Errors: duplicateConstraint, invalidArgument, unsatisfiableConstraint (the solver is left as it
  // was, and the message names the constraint).
  Result<void> addConstraint(const Constraint& constraint);
  Result<void> removeConstraint(const Constraint& constraint);
  bool hasConstraint(const Constraint& constraint) const;

  // Gives an added constraint's expression a new constant, re-solving incrementally. A required
  // constraint that could no longer hold with it is refused (unsatisfiableConstraint) and keeps its
  // old constant.
  Result<void> setConstant(const Constraint& constraint, double newConstant);

  // An edit variable is held at its suggested value with the given strength (below required); it
  // starts at the variable's current value.
  Result<void> addEditVariable(const Variable& variable, double strength);
  Result<void> removeEditVariable(const Variable& variable);
  bool hasEditVariable(const Variable& variable) const;
  Result<void> suggestValue(const Variable& variable, double value);

  // Writes the current solution into every variable the solver knows.
  void updateVariables();
  // Forgets every constraint and edit variable.
  void reset();

 private:
  struct Added {
    Markers markers;
    double constant;  // the expression's constant in the tableau
  };
  struct External {
    Symbol symbol;
    int uses = 0;  // terms of added constraints; the variable is forgotten at 0
  };

  Symbol newSymbol(Symbol::Kind kind);
  Symbol symbolFor(const Variable& variable);
  void release(const Constraint& constraint);
  Row rowFor(const Constraint& constraint, Markers& markers);

  Tableau tableau_;
  std::unordered_map<Constraint, Added> constraints_;
  std::unordered_map<Variable, External> variables_;
  std::unordered_map<Variable, Constraint> edits_;  // variable - value == 0
  std::uint64_t lastSymbol_ = 0;
};

}  // namespace platform::layout
