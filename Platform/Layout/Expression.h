#pragma once

#include <string>
#include <vector>

#include "Platform/Layout/Term.h"

namespace platform::layout {

// A linear expression: the sum of its terms plus a constant. Variables, terms and numbers convert
// to expressions, so `left + width - 8` reads as written.
class Expression {
 public:
  Expression(double constant = 0);       // NOLINT: implicit by design
  Expression(const Variable& variable);  // NOLINT
  Expression(Term term);                 // NOLINT
  explicit Expression(std::vector<Term> terms, double constant = 0);

  const std::vector<Term>& terms() const { return terms_; }
  double constant() const { return constant_; }
  // The expression at the variables' current values.
  double value() const;
  // For messages: "2 * width + left - 8".
  std::string description() const;

 private:
  std::vector<Term> terms_;
  double constant_ = 0;
};

Expression operator+(Expression lhs, const Expression& rhs);
Expression operator-(Expression lhs, const Expression& rhs);
Expression operator-(Expression expression);
Expression operator*(Expression expression, double coefficient);
Expression operator*(double coefficient, Expression expression);

}  // namespace platform::layout
