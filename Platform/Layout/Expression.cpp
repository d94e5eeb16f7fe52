#include "Platform/Layout/Expression.h"

#include <cmath>
#include <sstream>
#include <utility>

namespace platform::layout {

Expression::Expression(double constant) : constant_(constant) {}

Expression::Expression(const Variable& variable) : terms_{Term(variable)} {}

Expression::Expression(Term term) : terms_{std::move(term)} {}

Expression::Expression(std::vector<Term> terms, double constant) : terms_(std::move(terms)), constant_(constant) {}

double Expression::value() const {
  double result = constant_;
  for (const Term& term : terms_) result += term.value();
  return result;
}

std::string Expression::description() const {
  std::ostringstream out;
  bool first = true;
  auto sign = [&](double value) {
    if (value < 0)
      out << (first ? "-" : " - ");
    else if (!first)
      out << " + ";
    first = false;
    return std::abs(value);
  };
  for (const Term& term : terms_) {
    double magnitude = sign(term.coefficient());
    if (magnitude != 1.0) out << magnitude << " * ";
    out << (term.variable().name().empty() ? "(unnamed)" : term.variable().name());
  }
  if (constant_ != 0 || first) out << sign(constant_);
  return out.str();
}

Expression operator+(Expression lhs, const Expression& rhs) {
  std::vector<Term> terms = lhs.terms();
  terms.insert(terms.end(), rhs.terms().begin(), rhs.terms().end());
  return Expression(std::move(terms), lhs.constant() + rhs.constant());
}

Expression operator-(Expression lhs, const Expression& rhs) { return std::move(lhs) + -rhs; }

Expression operator-(Expression expression) { return std::move(expression) * -1.0; }

Expression operator*(Expression expression, double coefficient) {
  std::vector<Term> terms;
  terms.reserve(expression.terms().size());
  for (const Term& term : expression.terms()) terms.push_back(term * coefficient);
  return Expression(std::move(terms), expression.constant() * coefficient);
}

Expression operator*(double coefficient, Expression expression) { return std::move(expression) * coefficient; }

}  // namespace platform::layout
