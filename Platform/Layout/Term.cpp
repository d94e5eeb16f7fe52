/*
 * Folds scaling into the coefficient, so 2 * x * 3 becomes one term with coefficient 6, and
 * negation is scaling by -1.
 */
#include "Platform/Layout/Term.h"

#include <utility>

namespace platform::layout {

Term::Term(Variable variable, double coefficient) : variable_(std::move(variable)), coefficient_(coefficient) {}

Term operator*(const Variable& variable, double coefficient) { return Term(variable, coefficient); }
Term operator*(double coefficient, const Variable& variable) { return Term(variable, coefficient); }
Term operator*(const Term& term, double coefficient) { return Term(term.variable(), term.coefficient() * coefficient); }
// Forwards to the overload with the term first, so the product is worked out in one place.
Term operator*(double coefficient, const Term& term) { return term * coefficient; }
Term operator-(const Variable& variable) { return Term(variable, -1.0); }
Term operator-(const Term& term) { return term * -1.0; }

}  // namespace platform::layout
