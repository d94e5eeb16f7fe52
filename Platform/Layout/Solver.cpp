#include "Platform/Layout/Solver.h"

namespace platform::layout {

Solver::Solver() = default;
Solver::~Solver() = default;

Result<void> Solver::addConstraint(const Constraint& constraint) {
  if (!constraints_.emplace(constraint, 0).second)
    return SolverError::make(SolverError::Code::duplicateConstraint, "duplicate constraint");
  return {};
}

Result<void> Solver::removeConstraint(const Constraint& constraint) {
  if (constraints_.erase(constraint) == 0)
    return SolverError::make(SolverError::Code::unknownConstraint, "unknown constraint");
  return {};
}

bool Solver::hasConstraint(const Constraint& constraint) const { return constraints_.contains(constraint); }

Result<void> Solver::setConstant(const Constraint&, double) { return {}; }

Result<void> Solver::addEditVariable(const Variable& variable, double strength) {
  Constraint edit(Expression(variable) - variable.value(), Relation::equal, strength);
  if (!edits_.emplace(variable, edit).second)
    return SolverError::make(SolverError::Code::duplicateEditVariable, "duplicate edit variable");
  return {};
}

Result<void> Solver::removeEditVariable(const Variable& variable) {
  if (edits_.erase(variable) == 0)
    return SolverError::make(SolverError::Code::unknownEditVariable, "unknown edit variable");
  return {};
}

bool Solver::hasEditVariable(const Variable& variable) const { return edits_.contains(variable); }

Result<void> Solver::suggestValue(const Variable&, double) { return {}; }

void Solver::updateVariables() {}

void Solver::reset() {
  constraints_.clear();
  edits_.clear();
}

}  // namespace platform::layout
