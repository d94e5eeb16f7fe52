#include <gtest/gtest.h>

#include <unordered_set>

#include "Platform/Layout/Constraint.h"

namespace platform::layout {
namespace {

TEST(ExpressionTest, OperatorsCollectTermsAndConstant) {
  Variable left("left"), width("width");
  Expression expression = 2 * left - width * 0.5 + 8 - (-left + 3) * 2;
  EXPECT_EQ(expression.description(), "2 * left - 0.5 * width + 2 * left + 2");
  ASSERT_EQ(expression.terms().size(), 3u);
  EXPECT_DOUBLE_EQ(expression.constant(), 2);
  EXPECT_DOUBLE_EQ(expression.terms()[2].coefficient(), 2);
  EXPECT_TRUE(expression.terms()[2].variable() == left);
}

TEST(ExpressionTest, ConstraintsMoveEverythingToTheLeftAndKeepIdentity) {
  Variable left("left"), right("right");
  Constraint pin = Expression(right) >= left + 20;
  EXPECT_EQ(pin.relation(), Relation::greaterOrEqual);
  EXPECT_EQ(pin.description(), "right - left - 20 >= 0 (strength 1000)");
  EXPECT_EQ(pin.strength(), strength::required());

  Constraint weak = pin | strength::fromPriority(250);
  EXPECT_EQ(weak.strength(), 250);
  EXPECT_FALSE(weak == pin);
  Constraint copy = pin;
  std::unordered_set<Constraint> set{pin, weak};
  EXPECT_TRUE(set.contains(copy));
  EXPECT_EQ((left <= 5).relation(), Relation::lessOrEqual);
  EXPECT_EQ((Expression(left) == right).description(), "left - right == 0 (strength 1000)");
  EXPECT_FALSE(left == right) << "variables compare by identity";
}

}  // namespace
}  // namespace platform::layout
