#pragma once

#include <utility>
#include <vector>

#include "Platform/Layout/Symbol.h"

namespace platform::layout {

// Coefficients this close to zero are zero: rounding leaves such dust behind pivots.
inline bool nearZero(double value) { return value < 1e-8 && value > -1e-8; }

// The symbols a merge brought into a row or cancelled out of it.
struct RowChanges {
  std::vector<Symbol> entered;
  std::vector<Symbol> left;
};

// A linear form constant + sum(coefficient * symbol). In the tableau it is the row of a basic
// symbol (basic = form); before that, the equation form = 0.
class Row {
 public:
  using Cell = std::pair<Symbol, double>;

  explicit Row(double constant = 0) : constant_(constant) {}

  double constant() const { return constant_; }
  // Ordered by symbol; rows are short, so a sorted vector beats a tree.
  const std::vector<Cell>& cells() const { return cells_; }
  double coefficientFor(Symbol symbol) const;

  void add(double value) { constant_ += value; }
  // Adds coefficient * symbol; a coefficient that cancels to zero drops the symbol.
  void insert(Symbol symbol, double coefficient);
  // Adds coefficient * other, its constant included; records what entered or left in changes.
  void insert(const Row& other, double coefficient = 1.0, RowChanges* changes = nullptr);
  void remove(Symbol symbol);
  void reverseSign();

  // Turns the equation form = 0 into symbol = form'.
  void solveFor(Symbol symbol);
  // Turns lhs = form (form holding rhs) into rhs = form'.
  void solveFor(Symbol lhs, Symbol rhs);
  // Replaces symbol by row's form; false when the symbol is not in this row. Apart from symbol,
  // which leaves, what entered or left is recorded in changes.
  bool substitute(Symbol symbol, const Row& row, RowChanges* changes = nullptr);

 private:
  double constant_;
  std::vector<Cell> cells_;
};

}  // namespace platform::layout
