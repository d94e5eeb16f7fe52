/*
 * Pairs a variable with a constant factor; the operators return new terms and leave their operands
 * unchanged.
 */
#pragma once

#include "Platform/Layout/Variable.h"

namespace platform::layout {

// coefficient * variable.
class Term {
 public:
  Term(Variable variable, double coefficient = 1.0);  // NOLINT: a variable is a term

  const Variable& variable() const { return variable_; }
  double coefficient() const { return coefficient_; }
  // Reads the variable at the time of the call, so it follows later solver updates: coefficient 2
  // with the variable at 5 gives 10.
  double value() const { return coefficient_ * variable_.value(); }

 private:
  Variable variable_;
  double coefficient_;
};

Term operator*(const Variable& variable, double coefficient);
Term operator*(double coefficient, const Variable& variable);
Term operator*(const Term& term, double coefficient);
Term operator*(double coefficient, const Term& term);
Term operator-(const Variable& variable);
Term operator-(const Term& term);

}  // namespace platform::layout
