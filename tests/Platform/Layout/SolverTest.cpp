#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Layout/Solver.h"

namespace platform::layout {
namespace {

using Code = SolverError::Code;

Code codeOf(const Result<void>& result) {
  auto error = errorAs<SolverError>(result.error());
  return error ? error->code() : Code{};
}

double weak(double priority) { return strength::fromPriority(priority); }

class SolverTest : public ::testing::Test {
 protected:
  void add(const Constraint& constraint) {
    ASSERT_TRUE(solver.addConstraint(constraint).ok()) << constraint.description();
  }
  std::vector<double> solution() {
    solver.updateVariables();
    return {x.value(), y.value(), left.value(), width.value(), right.value()};
  }

  Solver solver;
  Variable x{"x"}, y{"y"}, left{"left"}, width{"width"}, right{"right"};
};

TEST_F(SolverTest, SolvesEqualitiesAndInequalities) {
  add(Expression(right) == left + width);
  add(Expression(left) >= 10);
  add(Expression(width) == 320);
  add(Expression(right) <= 400);
  add((Expression(left) == 0) | weak(250));
  solver.updateVariables();
  EXPECT_DOUBLE_EQ(left.value(), 10);
  EXPECT_DOUBLE_EQ(width.value(), 320);
  EXPECT_DOUBLE_EQ(right.value(), 330);

  // Centred in a 400-wide container: the weak pull gives way to a required position.
  add(Expression(left) + width * 0.5 == 200);
  solver.updateVariables();
  EXPECT_DOUBLE_EQ(left.value(), 40);
  EXPECT_DOUBLE_EQ(right.value(), 360);
}

TEST_F(SolverTest, StrongerPriorityDominatesAnyNumberOfWeakerOnes) {
  struct Case {
    double strong, weaker;
    int count;
  };
  for (Case c : {Case{750, 250, 40}, Case{251, 250, 1}, Case{251, 250, 40}, Case{999, 1, 12}}) {
    Solver solver;
    Variable v("v");
    ASSERT_TRUE(solver.addConstraint((Expression(v) == 100) | weak(c.strong)).ok());
    for (int i = 0; i < c.count; ++i) {
      ASSERT_TRUE(solver.addConstraint((Expression(v) == -1000 * i) | weak(c.weaker)).ok());
      ASSERT_TRUE(solver.addConstraint((Expression(v) <= 0) | weak(c.weaker)).ok());
    }
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(v.value(), 100) << c.strong << " against " << c.count << " x " << c.weaker;
  }
}

TEST_F(SolverTest, EqualStrengthsWeighViolationsTogether) {
  add((Expression(x) == 100) | weak(500));
  for (int i = 0; i < 3; ++i) add((Expression(x) == 0) | weak(500));
  EXPECT_DOUBLE_EQ(solution()[0], 0);
}

TEST_F(SolverTest, RefusesConflictingRequiredConstraintsAndStaysAsItWas) {
  add(Expression(x) >= 10);
  add(Expression(y) == x + 5);
  add((Expression(x) == 50) | weak(500));
  Constraint pin = Expression(x) == 20;
  Constraint repeat = Expression(y) == 25;  // says again what the others say
  add(pin);
  add(repeat);
  std::vector<double> before = solution();
  for (const Constraint& conflict : {Expression(x) <= 5, Expression(x) == 30, Expression(y) - x == 6,
                                     Expression(x) + y >= 20 + 2 * y, Expression(left) + x <= left}) {
    Result<void> added = solver.addConstraint(conflict);
    ASSERT_EQ(codeOf(added), Code::unsatisfiableConstraint) << conflict.description();
    EXPECT_NE(added.error()->localizedDescription().find(conflict.description()), std::string::npos);
    EXPECT_FALSE(solver.hasConstraint(conflict));
    EXPECT_EQ(solution(), before);
  }
  // Nothing of the refused ones holds x: without the pins the weak 50 wins.
  ASSERT_TRUE(solver.removeConstraint(pin).ok());
  EXPECT_EQ(solution(), before);
  ASSERT_TRUE(solver.removeConstraint(repeat).ok());
  EXPECT_DOUBLE_EQ(solution()[0], 50);
  EXPECT_DOUBLE_EQ(y.value(), 55);
}

// A row of views: a container 0...400, a box with a width, a gap and a second edge, weak preferences.
class RowLayoutTest : public SolverTest {
 protected:
  std::vector<Constraint> makeConstraints() {
    return {
        Expression(left) == 16,
        Expression(right) == left + width,
        Expression(width) >= 100,
        (Expression(width) == 250) | weak(750),
        Expression(x) == right + 8,
        Expression(y) >= x + 40,
        Expression(y) <= 400 - 16,
        (Expression(y) == 380) | weak(250),
        (Expression(x) <= 300) | weak(500),
    };
  }
  std::vector<double> solve(Solver& solver) {
    solver.updateVariables();
    return {x.value(), y.value(), left.value(), width.value(), right.value()};
  }
  const std::vector<double> expected{274, 380, 16, 250, 266};
};

TEST_F(RowLayoutTest, RemoveThenReAddGivesTheSameLayout) {
  std::vector<Constraint> constraints = makeConstraints();
  for (const Constraint& constraint : constraints) add(constraint);
  EXPECT_EQ(solve(solver), expected);
  for (const Constraint& constraint : constraints) {
    ASSERT_TRUE(solver.removeConstraint(constraint).ok());
    EXPECT_FALSE(solver.hasConstraint(constraint));
    add(constraint);
    EXPECT_EQ(solve(solver), expected) << constraint.description();
  }
  for (const Constraint& constraint : constraints) ASSERT_TRUE(solver.removeConstraint(constraint).ok());
  for (const Constraint& constraint : constraints) add(constraint);
  EXPECT_EQ(solve(solver), expected);
}

TEST_F(RowLayoutTest, SetConstantMatchesRemoveAndAdd) {
  for (std::size_t changed = 0; changed < makeConstraints().size(); ++changed) {
    for (double delta : {-250.0, -30.0, 12.5, 70.0}) {
      std::vector<Constraint> constraints = makeConstraints();
      Solver incremental;
      for (const Constraint& constraint : constraints) ASSERT_TRUE(incremental.addConstraint(constraint).ok());
      const Constraint& target = constraints[changed];
      double constant = target.expression().constant() + delta;
      Result<void> set = incremental.setConstant(target, constant);

      std::vector<Constraint> rebuilt = makeConstraints();
      rebuilt[changed] =
          Constraint(Expression(target.expression().terms(), constant), target.relation(), target.strength());
      Solver scratch;
      bool feasible = true;
      for (const Constraint& constraint : rebuilt) feasible = feasible && scratch.addConstraint(constraint).ok();

      ASSERT_EQ(set.ok(), feasible) << target.description() << " by " << delta;
      if (set.ok()) {
        EXPECT_EQ(target.expression().constant(), constant);
        std::vector<double> incrementalValues = solve(incremental), scratchValues = solve(scratch);
        for (std::size_t i = 0; i < scratchValues.size(); ++i) {
          EXPECT_NEAR(incrementalValues[i], scratchValues[i], 1e-9) << target.description() << " by " << delta;
        }
      } else {
        EXPECT_EQ(codeOf(set), Code::unsatisfiableConstraint);
        EXPECT_EQ(target.expression().constant(), constant - delta) << "keeps its old constant";
        EXPECT_EQ(solve(incremental), expected);
      }
    }
  }
}

TEST_F(SolverTest, SetConstantOfARepeatedRequiredEqualityIsRefusedUntilItIsAlone) {
  Constraint first = Expression(width) == 100, second = Expression(width) == 100;
  add(first);
  add(second);
  add(Expression(right) == left + width);
  for (const Constraint& changed : {first, second}) {
    EXPECT_EQ(codeOf(solver.setConstant(changed, -120)), Code::unsatisfiableConstraint);
    EXPECT_EQ(solution()[3], 100);
  }
  ASSERT_TRUE(solver.removeConstraint(first).ok());
  ASSERT_TRUE(solver.setConstant(second, -120).ok());
  EXPECT_EQ(solution()[3], 120);
  EXPECT_EQ(right.value(), 120);
}

TEST_F(SolverTest, EditVariablesFollowSuggestionsWithinRequiredBounds) {
  add(Expression(x) >= 0);
  add(Expression(x) <= 100);
  add(Expression(y) == x * 2);
  add((Expression(x) == 30) | weak(250));
  EXPECT_EQ(solution()[0], 30);
  ASSERT_TRUE(solver.addEditVariable(x, weak(999)).ok());
  EXPECT_TRUE(solver.hasEditVariable(x));
  EXPECT_EQ(solution()[0], 30) << "an edit starts where the variable is";
  for (auto [suggested, held] : {std::pair{50.0, 50.0}, {150.0, 100.0}, {-5.0, 0.0}, {72.5, 72.5}}) {
    ASSERT_TRUE(solver.suggestValue(x, suggested).ok());
    EXPECT_EQ(solution()[0], held) << suggested;
    EXPECT_EQ(y.value(), 2 * held);
  }
  ASSERT_TRUE(solver.removeEditVariable(x).ok());
  EXPECT_FALSE(solver.hasEditVariable(x));
  EXPECT_EQ(solution()[0], 30);
}

TEST_F(SolverTest, RefusesBadRequestsWithTheirCodes) {
  Constraint added = Expression(x) == 1;
  add(added);
  ASSERT_TRUE(solver.addEditVariable(y, weak(500)).ok());
  double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    Result<void> result;
    Code code;
  };
  for (const Case& c : {
           Case{"again", solver.addConstraint(added), Code::duplicateConstraint},
           Case{"remove unknown", solver.removeConstraint(Expression(x) == 1), Code::unknownConstraint},
           Case{"constant of unknown", solver.setConstant(Expression(x) == 1, 2), Code::unknownConstraint},
           Case{"NaN constant", solver.setConstant(added, nan), Code::invalidArgument},
           Case{"NaN coefficient", solver.addConstraint(Expression(x * nan) == 1), Code::invalidArgument},
           Case{"zero strength", solver.addConstraint((Expression(x) == 1) | 0.0), Code::invalidArgument},
           Case{"required edit", solver.addEditVariable(x, strength::required()), Code::invalidArgument},
           Case{"edit again", solver.addEditVariable(y, weak(250)), Code::duplicateEditVariable},
           Case{"suggest unknown", solver.suggestValue(x, 3), Code::unknownEditVariable},
           Case{"remove unknown edit", solver.removeEditVariable(x), Code::unknownEditVariable},
       }) {
    EXPECT_EQ(codeOf(c.result), c.code) << c.what;
  }
  EXPECT_EQ(solution()[0], 1);
}

TEST_F(SolverTest, ResetForgetsEverything) {
  Constraint pin = Expression(x) == 7;
  add(pin);
  ASSERT_TRUE(solver.addEditVariable(y, weak(500)).ok());
  solver.reset();
  EXPECT_FALSE(solver.hasConstraint(pin));
  EXPECT_FALSE(solver.hasEditVariable(y));
  add(pin);
  add((Expression(x) == 9) | weak(999));
  EXPECT_EQ(solution()[0], 7);
}

// Boxes stacked under each other: the row of each box's top holds a symbol of every box above, so
// removing constraints and adding them again leaves thousands of entries of the solver's column
// index naming rows that no longer hold their symbol. Through all of it the solver must keep
// every row up to date and find the solution a fresh solver finds.
TEST(SolverStackTest, ChurnInATallStackEndsWhereAFreshSolverStarts) {
  constexpr int kBoxes = 80;
  std::vector<Variable> tops, heights;
  std::vector<Constraint> constraints;
  for (int i = 0; i < kBoxes; ++i) {
    tops.emplace_back("top" + std::to_string(i));
    heights.emplace_back("height" + std::to_string(i));
    constraints.push_back(i == 0 ? Expression(tops[0]) == 0 : Expression(tops[i]) == tops[i - 1] + heights[i - 1] + 8);
    constraints.push_back(Expression(heights[i]) >= 20.0 + i % 5);
    constraints.push_back((Expression(heights[i]) == 30) | weak(250));
    constraints.push_back((Expression(heights[i]) <= 25) | weak(500));
  }
  Solver churned;
  for (const Constraint& constraint : constraints) ASSERT_TRUE(churned.addConstraint(constraint).ok());
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    std::vector<Constraint> removed;
    for (int i = 0; i < 10; ++i) {
      const Constraint& constraint = constraints[random() % constraints.size()];
      if (!churned.hasConstraint(constraint)) continue;
      ASSERT_TRUE(churned.removeConstraint(constraint).ok());
      removed.push_back(constraint);
    }
    for (const Constraint& constraint : removed) ASSERT_TRUE(churned.addConstraint(constraint).ok());
    const Constraint& changed = constraints[4 * (random() % kBoxes) + 1];  // a minimum height
    ASSERT_TRUE(churned.setConstant(changed, -static_cast<double>(random() % 40)).ok());
  }

  Solver fresh;
  for (const Constraint& constraint : constraints) {
    ASSERT_TRUE(
        fresh.addConstraint(Constraint(constraint.expression(), constraint.relation(), constraint.strength())).ok());
  }
  std::vector<double> expected;
  fresh.updateVariables();
  for (int i = 0; i < kBoxes; ++i) expected.insert(expected.end(), {tops[i].value(), heights[i].value()});
  churned.updateVariables();
  for (int i = 0; i < kBoxes; ++i) {
    EXPECT_NEAR(tops[i].value(), expected[2 * i], 1e-9) << "top " << i;
    EXPECT_NEAR(heights[i].value(), expected[2 * i + 1], 1e-9) << "height " << i;
  }
}

}  // namespace
}  // namespace platform::layout
