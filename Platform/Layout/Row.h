#pragma once

#include <utility>
#include <vector>

#include "Platform/Layout/Symbol.h"

namespace platform::layout {

// Coefficients this close to zero are zero: rounding leaves such dust behind pivots.
inline bool nearZero(double value) { return value < 1e-8 && value > -1e-8; }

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
  // Adds coefficient * other, its constant included; appends the symbols new to this row to entered.
  void insert(const Row& other, double coefficient = 1.0, std::vector<Symbol>* entered = nullptr);
  void remove(Symbol symbol);
  void reverseSign();

  // Turns the equation form = 0 into symbol = form'.
  void solveFor(Symbol symbol);
  // Turns lhs = form (form holding rhs) into rhs = form'.
  void solveFor(Symbol lhs, Symbol rhs);
  // Replaces symbol by row's form; false when the symbol is not in this row.
  bool substitute(Symbol symbol, const Row& row, std::vector<Symbol>* entered = nullptr);

 private:
  double constant_;
  std::vector<Cell> cells_;
};

}  // namespace platform::layout
