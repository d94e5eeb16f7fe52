/*
 * Turns constraints over variables into rows of a simplex tableau and keeps that tableau optimal
 * as they come, go or change constant. A new constraint becomes a row over non-basic symbols, gets
 * a basic symbol directly or through a phase one, and then the objective is optimised again. The
 * markers stored with it are the handle by which later calls find its trace in the tableau. Edit
 * variables are plain weak equalities whose constant is moved. Results stay in the tableau until
 * updateVariables() copies them out.
 */
#include "Platform/Layout/Solver.h"

#include <cmath>
#include <sstream>
#include <utility>

namespace platform::layout {

namespace {

using Code = SolverError::Code;

bool allDummies(const Row& row) {
  for (const auto& [symbol, coefficient] : row.cells()) {
    if (!symbol.isDummy()) return false;
  }
  return true;
}

// A symbol of the new row that can become basic at once with the tableau still feasible: a
// variable (unrestricted), else the constraint's own slack or error where its coefficient is
// negative (the row's constant is >= 0, so the symbol comes out >= 0).
Symbol chooseSubject(const Row& row, const Markers& markers) {
  for (const auto& [symbol, coefficient] : row.cells()) {
    if (symbol.isExternal()) return symbol;
  }
  // With x at 80, x - 100 <= 0 gives -20 + slack, reversed to 20 - slack, so the slack starts at
  // 20. With x at 120 it gives 20 + slack, which no slack >= 0 can solve, and phase one has to
  // move other symbols.
  for (Symbol own : {markers.marker, markers.other}) {
    if (own.isPivotable() && row.coefficientFor(own) < 0) return own;
  }
  return {};
}

bool isValid(const Constraint& constraint) {
  // The comparison alone would let NaN through, since NaN <= 0 is false.
  if (!std::isfinite(constraint.strength()) || constraint.strength() <= 0) return false;
  if (!std::isfinite(constraint.expression().constant())) return false;
  for (const Term& term : constraint.expression().terms()) {
    if (!std::isfinite(term.coefficient())) return false;
  }
  return true;
}

}  // namespace

Solver::Solver() = default;
Solver::~Solver() = default;

Result<void> Solver::addConstraint(const Constraint& constraint) {
  if (constraints_.contains(constraint)) {
    return SolverError::make(Code::duplicateConstraint, "duplicate constraint: " + constraint.description());
  }
  // Comes before rowFor(), which takes symbols, counts uses and may extend the objective, so a
  // refusal here has nothing to undo.
  if (!isValid(constraint)) {
    return SolverError::make(Code::invalidArgument, "invalid strength or number in " + constraint.description());
  }
  Markers markers;
  Row row = rowFor(constraint, markers);
  Symbol subject = chooseSubject(row, markers);
  // A row of dummies alone repeats required equalities: harmless when it agrees with them.
  if (!subject.valid() && allDummies(row) && nearZero(row.constant())) subject = markers.marker;
  if (subject.valid()) {
    tableau_.addRow(subject, std::move(row));
  } else if (allDummies(row) || !tableau_.addRowWithArtificial(newSymbol(Symbol::Kind::slack), row)) {
    // Only a required constraint gets here: a weak one brings fresh symbols with coefficients +1
    // and -1, so one of them can be the subject. The objective therefore holds no errors of it,
    // and giving back the variable uses is enough; a failed phase one undoes its own pivots.
    release(constraint);
    return SolverError::make(Code::unsatisfiableConstraint,
                             "unable to satisfy the required constraint " + constraint.description());
  }
  constraints_.emplace(constraint, Added{markers, constraint.expression().constant()});
  // New errors or the pivots of phase one can leave the objective improvable.
  tableau_.optimize();
  return {};
}

Result<void> Solver::removeConstraint(const Constraint& constraint) {
  auto found = constraints_.find(constraint);
  if (found == constraints_.end()) {
    return SolverError::make(Code::unknownConstraint, "unknown constraint: " + constraint.description());
  }
  // Copied, because erase() destroys the entry that holds them.
  Markers markers = found->second.markers;
  constraints_.erase(found);
  tableau_.removeConstraint(markers, constraint.strength());
  release(constraint);
  return {};
}

bool Solver::hasConstraint(const Constraint& constraint) const { return constraints_.contains(constraint); }

Result<void> Solver::setConstant(const Constraint& constraint, double newConstant) {
  auto found = constraints_.find(constraint);
  if (found == constraints_.end()) {
    return SolverError::make(Code::unknownConstraint, "unknown constraint: " + constraint.description());
  }
  if (!std::isfinite(newConstant)) {
    return SolverError::make(Code::invalidArgument, "invalid constant for " + constraint.description());
  }
  // The tableau takes a difference: going from -30 to -50 shifts it by -20. On refusal it shifts
  // itself back, so the stored constants change only after success.
  if (!tableau_.changeConstant(found->second.markers, newConstant - found->second.constant)) {
    std::ostringstream message;
    message << "unable to satisfy the required constraint " << constraint.description() << " with the constant "
            << newConstant;
    return SolverError::make(Code::unsatisfiableConstraint, message.str());
  }
  found->second.constant = newConstant;
  constraint.setConstant(newConstant);
  return {};
}

Result<void> Solver::addEditVariable(const Variable& variable, double strength) {
  if (edits_.contains(variable)) {
    return SolverError::make(Code::duplicateEditVariable, "duplicate edit variable " + variable.name());
  }
  // Written as a negation so that a NaN strength is refused too.
  if (!(strength > 0 && strength < strength::required())) {
    return SolverError::make(Code::invalidArgument, "an edit variable's strength must be above 0 and below required");
  }
  Constraint edit(Expression(variable) - variable.value(), Relation::equal, strength);
  if (Result<void> added = addConstraint(edit); !added) return added;
  edits_.emplace(variable, edit);
  return {};
}

Result<void> Solver::removeEditVariable(const Variable& variable) {
  auto found = edits_.find(variable);
  if (found == edits_.end()) {
    return SolverError::make(Code::unknownEditVariable, "unknown edit variable " + variable.name());
  }
  Result<void> removed = removeConstraint(found->second);
  // The edit is dropped whatever removeConstraint() returned, and last, because that call reads
  // the constraint stored in it.
  edits_.erase(found);
  return removed;
}

bool Solver::hasEditVariable(const Variable& variable) const { return edits_.contains(variable); }

Result<void> Solver::suggestValue(const Variable& variable, double value) {
  auto found = edits_.find(variable);
  if (found == edits_.end()) {
    return SolverError::make(Code::unknownEditVariable, "unknown edit variable " + variable.name());
  }
  // The edit's equation is variable + constant = 0, so holding the variable at 50 takes the
  // constant -50.
  return setConstant(found->second, -value);
}

// A variable whose symbol is not basic gets 0.
void Solver::updateVariables() {
  for (const auto& [variable, external] : variables_) variable.setValue(tableau_.value(external.symbol));
}

// Numbering can restart only because the tableau and the maps holding old symbols are emptied with
// it.
void Solver::reset() {
  tableau_ = Tableau();
  constraints_.clear();
  variables_.clear();
  edits_.clear();
  lastSymbol_ = 0;
}

// Numbers start at 1, since id 0 means no symbol, and rise, so ties broken by the lowest symbol
// favour the older one.
Symbol Solver::newSymbol(Symbol::Kind kind) { return Symbol(++lastSymbol_, kind); }

// Counts one use per term, so a variable in two terms counts twice, just as release() counts down.
Symbol Solver::symbolFor(const Variable& variable) {
  auto [found, added] = variables_.try_emplace(variable);
  if (added) found->second.symbol = newSymbol(Symbol::Kind::external);
  ++found->second.uses;
  return found->second.symbol;
}

// Each term must have been counted by symbolFor() before. A variable that comes back after its
// last use gets a new symbol.
void Solver::release(const Constraint& constraint) {
  for (const Term& term : constraint.expression().terms()) {
    auto found = variables_.find(term.variable());
    if (--found->second.uses == 0) variables_.erase(found);
  }
}

// The constraint's equation with its basic variables substituted, its slack, error or dummy added
// (recorded in markers; weak errors go into the objective), and a constant >= 0.
Row Solver::rowFor(const Constraint& constraint, Markers& markers) {
  Row row(constraint.expression().constant());
  for (const Term& term : constraint.expression().terms()) {
    Symbol symbol = symbolFor(term.variable());
    // A basic variable is replaced by its row, so that the new row refers to non-basic symbols
    // alone.
    if (const Row* basic = tableau_.row(symbol))
      row.insert(*basic, term.coefficient());
    else
      row.insert(symbol, term.coefficient());
  }
  bool required = constraint.strength() >= strength::required();
  if (constraint.relation() == Relation::equal) {
    if (required) {
      markers = Markers{newSymbol(Symbol::Kind::dummy), 1.0, {}, 0.0};
    } else {
      // This is expression - marker + other = 0: for x - 100, x = 130 makes the marker 30 and x =
      // 70 makes the other 30, so a miss on either side costs the same.
      markers = Markers{newSymbol(Symbol::Kind::error), -1.0, newSymbol(Symbol::Kind::error), 1.0};
    }
  } else {
    // expression + slack = 0 for <=, expression - slack = 0 for >=; a weak one's error makes up the rest.
    double sign = constraint.relation() == Relation::lessOrEqual ? 1.0 : -1.0;
    markers = Markers{newSymbol(Symbol::Kind::slack), sign, {}, 0.0};
    if (!required) markers.other = newSymbol(Symbol::Kind::error), markers.otherCoefficient = -sign;
  }
  row.insert(markers.marker, markers.markerCoefficient);
  if (markers.other.valid()) row.insert(markers.other, markers.otherCoefficient);
  // Must happen before the row enters the tableau: if an error becomes basic, addRow() then
  // substitutes it in the objective as well. An absent other has the kind external and is passed
  // over.
  for (Symbol error : {markers.marker, markers.other}) {
    if (error.kind() == Symbol::Kind::error) tableau_.objective().add(constraint.strength(), error, 1.0);
  }
  // The markers keep their coefficients from before the reversal: the equation is the same either
  // way, and changeConstant() takes its delta in the unreversed terms.
  if (row.constant() < 0) row.reverseSign();
  return row;
}

}  // namespace platform::layout
