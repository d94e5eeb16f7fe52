#include "Platform/Layout/Constraint.h"

#include <sstream>
#include <utility>

namespace platform::layout {

namespace {

const char* symbolOf(Relation relation) {
  switch (relation) {
    case Relation::lessOrEqual:
      return "<=";
    case Relation::equal:
      return "==";
    case Relation::greaterOrEqual:
      return ">=";
  }
  return "?";
}

}  // namespace

Constraint::Constraint(Expression expression, Relation relation, double strength)
    : data_(std::make_shared<Data>(Data{std::move(expression), relation, strength})) {}

const Expression& Constraint::expression() const { return data_->expression; }

Relation Constraint::relation() const { return data_->relation; }

double Constraint::strength() const { return data_->strength; }

std::string Constraint::description() const {
  std::ostringstream out;
  out << data_->expression.description() << ' ' << symbolOf(data_->relation) << " 0 (strength " << data_->strength
      << ')';
  return out.str();
}

void Constraint::setConstant(double constant) const {
  data_->expression = Expression(data_->expression.terms(), constant);
}

Constraint operator==(const Expression& lhs, const Expression& rhs) { return Constraint(lhs - rhs, Relation::equal); }

Constraint operator<=(const Expression& lhs, const Expression& rhs) {
  return Constraint(lhs - rhs, Relation::lessOrEqual);
}

Constraint operator>=(const Expression& lhs, const Expression& rhs) {
  return Constraint(lhs - rhs, Relation::greaterOrEqual);
}

Constraint operator|(const Constraint& constraint, double strength) {
  return Constraint(constraint.expression(), constraint.relation(), strength);
}

}  // namespace platform::layout
