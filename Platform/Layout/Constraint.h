#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Layout/Expression.h"
#include "Platform/Layout/Relation.h"
#include "Platform/Layout/Strength.h"

namespace platform::layout {

class Solver;

// `expression relation 0` with a strength. Copies are the same constraint (a solver knows it by
// identity); `constraint | strength` makes a new one.
class Constraint {
 public:
  Constraint(Expression expression, Relation relation, double strength = strength::required());

  // Solver::setConstant changes this expression's constant too, so a later re-add uses it.
  const Expression& expression() const;
  Relation relation() const;
  double strength() const;
  // For messages: "left + width - right == 0 (strength 1000)".
  std::string description() const;

  bool operator==(const Constraint& other) const { return data_ == other.data_; }

 private:
  friend class Solver;
  friend struct std::hash<Constraint>;

  struct Data {
    Expression expression;
    Relation relation;
    double strength;
  };

  void setConstant(double constant) const;

  std::shared_ptr<Data> data_;
};

// Write `(a == b) | strength`: the comparison binds tighter.
// Comparing two Variables with == gives bool (identity); write `Expression(a) == b` for a constraint.
Constraint operator==(const Expression& lhs, const Expression& rhs);
Constraint operator<=(const Expression& lhs, const Expression& rhs);
Constraint operator>=(const Expression& lhs, const Expression& rhs);
Constraint operator|(const Constraint& constraint, double strength);

}  // namespace platform::layout

template <>
struct std::hash<platform::layout::Constraint> {
  std::size_t operator()(const platform::layout::Constraint& constraint) const noexcept {
    return std::hash<const void*>()(constraint.data_.get());
  }
};
