// Random edits of a solved system, each checked against the same system solved from scratch.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Platform/Layout/Solver.h"

namespace platform::layout {
namespace {

struct Edit {
  Variable variable;
  double strength;
  double value;
};

// The violation of every weak strength level, and the worst violation of a required constraint.
struct Score {
  std::map<double, double> weak;
  double required = 0;
};

double violation(const Constraint& constraint) {
  double value = constraint.expression().value();
  switch (constraint.relation()) {
    case Relation::lessOrEqual:
      return std::max(0.0, value);
    case Relation::greaterOrEqual:
      return std::max(0.0, -value);
    case Relation::equal:
      break;
  }
  return std::abs(value);
}

class SolverCrossCheckTest : public ::testing::TestWithParam<unsigned> {
 protected:
  std::size_t pick(std::size_t count) { return random() % count; }

  Constraint randomConstraint() {
    static constexpr double kCoefficients[] = {1, -1, 2, 0.5, -3};
    static constexpr double kStrengths[] = {1000, 1000, 1000, 750, 500, 251, 250, 1};
    std::vector<Term> terms;
    for (std::size_t i = 0, count = 1 + pick(3); i < count; ++i) {
      terms.emplace_back(variables[pick(variables.size())], kCoefficients[pick(std::size(kCoefficients))]);
    }
    auto relation = static_cast<Relation>(pick(3));
    double constant = static_cast<double>(pick(401)) - 200;
    return Constraint(Expression(std::move(terms), constant), relation, kStrengths[pick(std::size(kStrengths))]);
  }

  // Everything the incremental solver holds, as plain constraints.
  std::vector<Constraint> current() const {
    std::vector<Constraint> all = live;
    for (const Edit& edit : edits) all.push_back((Expression(edit.variable) == edit.value) | edit.strength);
    return all;
  }

  // Solves the current system plus extra from scratch: false when it has no solution.
  bool solveFromScratch(const std::vector<Constraint>& extra = {}) {
    scratch.reset();
    for (const Constraint& constraint : current()) {
      if (!scratch.addConstraint(constraint).ok()) return false;
    }
    for (const Constraint& constraint : extra) {
      if (!scratch.addConstraint(constraint).ok()) return false;
    }
    scratch.updateVariables();
    return true;
  }

  Score score() const {
    Score result;
    for (const Constraint& constraint : current()) {
      if (constraint.strength() >= strength::required()) {
        result.required = std::max(result.required, violation(constraint));
      } else {
        result.weak[constraint.strength()] += violation(constraint);
      }
    }
    return result;
  }

  std::vector<double> values() {
    incremental.updateVariables();
    std::vector<double> result;
    for (const Variable& variable : variables) result.push_back(variable.value());
    return result;
  }

  void expectUnchanged(const std::vector<double>& before) {
    std::vector<double> after = values();
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i], before[i], 1e-9) << "a refusal moved it";
  }

  void step() {
    std::vector<double> before = values();
    std::size_t action = pick(10);
    if (action < 4 || live.empty()) {
      // Now and then one that repeats a live one: required repeats leave rows of dummies behind.
      Constraint constraint = randomConstraint();
      if (!live.empty() && pick(4) == 0) {
        const Constraint& repeated = live[pick(live.size())];
        constraint = Constraint(repeated.expression(), repeated.relation(), repeated.strength());
      }
      if (incremental.addConstraint(constraint).ok()) {
        live.push_back(constraint);
      } else {
        expectUnchanged(before);
        ASSERT_TRUE(solveFromScratch());
        EXPECT_FALSE(solveFromScratch({constraint})) << "refused but feasible: " << constraint.description();
      }
    } else if (action < 6) {
      std::size_t index = pick(live.size());
      ASSERT_TRUE(incremental.removeConstraint(live[index]).ok());
      live.erase(live.begin() + static_cast<long>(index));
    } else if (action < 8) {
      const Constraint& constraint = live[pick(live.size())];
      double constant = constraint.expression().constant() + static_cast<double>(pick(121)) - 60;
      if (!incremental.setConstant(constraint, constant).ok()) {
        expectUnchanged(before);
        Constraint changed(Expression(constraint.expression().terms(), constant), constraint.relation(),
                           constraint.strength());
        std::vector<Constraint> others;
        for (const Constraint& other : live) others.push_back(other == constraint ? changed : other);
        std::swap(live, others);
        EXPECT_FALSE(solveFromScratch()) << "constant " << constant << " refused but feasible";
        std::swap(live, others);
      }
    } else if (edits.size() < 2 || action == 8) {
      Variable variable = variables[pick(variables.size())];
      double strength = action == 8 ? 400 : 900;
      if (incremental.addEditVariable(variable, strength).ok()) edits.push_back({variable, strength, variable.value()});
    } else {
      Edit& edit = edits[pick(edits.size())];
      if (pick(4) == 0) {
        ASSERT_TRUE(incremental.removeEditVariable(edit.variable).ok());
        edits.erase(edits.begin() + (&edit - edits.data()));
      } else {
        edit.value = static_cast<double>(pick(601)) - 300;
        ASSERT_TRUE(incremental.suggestValue(edit.variable, edit.value).ok());
      }
    }
  }

  std::mt19937 random{GetParam()};
  std::vector<Variable> variables{Variable("a"), Variable("b"), Variable("c"), Variable("d"), Variable("e")};
  std::vector<Constraint> live;
  std::vector<Edit> edits;
  Solver incremental, scratch;
};

TEST_P(SolverCrossCheckTest, IncrementalChangesMatchSolvingFromScratch) {
  for (int i = 0; i < 150; ++i) {
    step();
    if (HasFatalFailure()) return;
    incremental.updateVariables();
    Score incrementalScore = score();
    ASSERT_TRUE(solveFromScratch()) << "step " << i;
    Score scratchScore = score();
    ASSERT_LT(incrementalScore.required, 1e-6) << "step " << i;
    ASSERT_EQ(incrementalScore.weak.size(), scratchScore.weak.size());
    for (const auto& [strength, total] : scratchScore.weak) {
      ASSERT_NEAR(incrementalScore.weak[strength], total, 1e-6 * (1 + total))
          << "strength " << strength << ", step " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SolverCrossCheckTest, ::testing::Range(1u, 21u));

}  // namespace
}  // namespace platform::layout
