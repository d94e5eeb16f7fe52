/*
 * Turns pairs of item and attribute into layout constraints, with the compiler rejecting pairs of
 * different kinds. The public methods differ in relation and operands and end in one of two
 * private factories. The constraints they return are not active yet; the caller has to activate
 * them.
 */
#pragma once

#include <concepts>
#include <memory>

#include "Platform/UI/Views/LayoutConstraint.h"

namespace platform::ui {

// Empty tags, used just as template arguments to make the anchor types distinct.
struct XAxis {};
struct YAxis {};
struct Dimension {};

// One attribute of a view or guide, to make constraints from. Anchors of different kinds
// (x, y, dimension) cannot be related.
template <class Kind>
class LayoutAnchor {
 public:
  LayoutAnchor(std::shared_ptr<LayoutItem> item, LayoutAttribute attribute)
      : item_(std::move(item)), attribute_(attribute) {}

  std::shared_ptr<LayoutItem> item() const { return item_; }
  LayoutAttribute attribute() const { return attribute_; }

  // The constant is added to the other side: a constant of 8 means this == other + 8.
  std::shared_ptr<LayoutConstraint> constraintEqualTo(const LayoutAnchor& other, double constant = 0) const {
    return make(LayoutRelation::equal, other, 1, constant);
  }
  std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqualTo(const LayoutAnchor& other,
                                                                   double constant = 0) const {
    return make(LayoutRelation::greaterThanOrEqual, other, 1, constant);
  }
  std::shared_ptr<LayoutConstraint> constraintLessThanOrEqualTo(const LayoutAnchor& other, double constant = 0) const {
    return make(LayoutRelation::lessThanOrEqual, other, 1, constant);
  }

  // The multiplier comes first and the constant has no default. With two arguments, 0.5 is an
  // offset of half a point; half the other size takes 0.5 and 0.
  std::shared_ptr<LayoutConstraint> constraintEqualTo(const LayoutAnchor& other, double multiplier,
                                                      double constant) const requires std::same_as<Kind, Dimension> {
    return make(LayoutRelation::equal, other, multiplier, constant);
  }
  // Offered for dimensions alone, since a position has no meaning without something to measure it
  // from.
  std::shared_ptr<LayoutConstraint> constraintEqualToConstant(
      double constant) const requires std::same_as<Kind, Dimension> {
    return makeConstant(LayoutRelation::equal, constant);
  }
  std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqualToConstant(
      double constant) const requires std::same_as<Kind, Dimension> {
    return makeConstant(LayoutRelation::greaterThanOrEqual, constant);
  }
  std::shared_ptr<LayoutConstraint> constraintLessThanOrEqualToConstant(
      double constant) const requires std::same_as<Kind, Dimension> {
    return makeConstant(LayoutRelation::lessThanOrEqual, constant);
  }

 private:
  std::shared_ptr<LayoutConstraint> make(LayoutRelation relation, const LayoutAnchor& other, double multiplier,
                                         double constant) const {
    return std::make_shared<LayoutConstraint>(item_, attribute_, relation, other.item_, other.attribute_, multiplier,
                                              constant);
  }
  // With a null second item the constraint keeps a single term, so the 0 multiplier takes no part
  // in it.
  std::shared_ptr<LayoutConstraint> makeConstant(LayoutRelation relation, double constant) const {
    return std::make_shared<LayoutConstraint>(item_, attribute_, relation, nullptr, LayoutAttribute::none, 0, constant);
  }

  // A strong reference: an anchor keeps its item alive, while the constraints made from it do not.
  std::shared_ptr<LayoutItem> item_;
  LayoutAttribute attribute_;
};

using XAxisAnchor = LayoutAnchor<XAxis>;
using YAxisAnchor = LayoutAnchor<YAxis>;
using DimensionAnchor = LayoutAnchor<Dimension>;

}  // namespace platform::ui
