#pragma once

#include <set>
#include <vector>

#include "Platform/Layout/Row.h"
#include "Platform/Layout/Symbol.h"

namespace platform::layout {

// What the simplex minimises: the error symbols of the weak constraints, one row per strength.
// Rows compare lexicographically from the strongest, so a weaker level only breaks ties of the
// stronger ones; that keeps priorities exact without huge weights that would drown the weaker
// levels in rounding.
class Objective {
 public:
  Objective() = default;
  // One level holding row: the sum a phase one minimises.
  explicit Objective(const Row& row);

  // Adds coefficient * symbol (or * row) at the level of the given strength.
  void add(double strength, Symbol symbol, double coefficient);
  void add(double strength, const Row& row, double coefficient);
  // The strongest row's constant: what is left to minimise there.
  double leadingConstant() const;

  void substitute(Symbol symbol, const Row& row);
  void remove(Symbol symbol);

  // The lowest-numbered pivotable symbol whose increase lowers the objective, or none.
  Symbol entering();
  // Whether coefficient(a) / aDivisor is lexicographically below coefficient(b) / bDivisor.
  bool ratioLess(Symbol a, double aDivisor, Symbol b, double bDivisor) const;

 private:
  struct Level {
    double strength;
    Row row;
  };

  // The row of one strength, made on first use.
  Row& level(double strength);
  void noteChanged(const Row& row);
  // -1, 0 or 1: the sign of the symbol's coefficient at the strongest level where it is not zero.
  int leadingSign(Symbol symbol) const;

  std::vector<Level> levels_;  // strongest first
  // The symbols whose coefficients changed since entering() last saw them: every other symbol is
  // known not to lower the objective, so entering() need not look at the whole objective.
  std::set<Symbol> unchecked_;
};

}  // namespace platform::layout
