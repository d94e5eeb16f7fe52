#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/Views/LayoutAttribute.h"

namespace platform::ui {

class LayoutItem;
class View;

// coefficient * item.attribute, one part of a constraint's left side.
struct LayoutTerm {
  std::weak_ptr<LayoutItem> item;
  LayoutAttribute attribute;
  double coefficient;
};

// first.attribute relation multiplier * second.attribute + constant, at a priority; or, for
// constraints views make for themselves (a stack view's proportions), a sum of terms relation
// constant. Holds its items weakly; while active it is kept by the closest common ancestor of its
// items' views.
class LayoutConstraint : public std::enable_shared_from_this<LayoutConstraint> {
 public:
  LayoutConstraint(const std::shared_ptr<LayoutItem>& first, LayoutAttribute firstAttribute, LayoutRelation relation,
                   const std::shared_ptr<LayoutItem>& second, LayoutAttribute secondAttribute, double multiplier,
                   double constant);
  LayoutConstraint(std::vector<LayoutTerm> terms, LayoutRelation relation, double constant);

  static void activate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
  static void deactivate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);

  bool isActive() const;
  void setActive(bool active);

  double constant() const { return constant_; }
  void setConstant(double constant);
  double priority() const { return priority_; }
  void setPriority(double priority);
  double multiplier() const { return multiplier_; }
  LayoutRelation relation() const { return relation_; }
  std::shared_ptr<LayoutItem> firstItem() const { return terms_[0].item.lock(); }
  LayoutAttribute firstAttribute() const { return terms_[0].attribute; }
  // Null for a constant dimension.
  std::shared_ptr<LayoutItem> secondItem() const;
  LayoutAttribute secondAttribute() const;
  // The left side: first - multiplier * second.
  const std::vector<LayoutTerm>& terms() const { return terms_; }
  // The view that keeps the constraint while it is active.
  std::shared_ptr<View> installedView() const { return installedOn_.lock(); }

  const std::string& identifier() const { return identifier_; }
  void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
  // For console lines: "Label:0x55d0.width == 320 @1000".
  std::string description() const;

 private:
  friend class View;
  void changed();

  std::vector<LayoutTerm> terms_;
  LayoutRelation relation_;
  double multiplier_;
  double constant_;
  double priority_ = LayoutPriority::required;
  std::string identifier_;
  std::weak_ptr<View> installedOn_;
};

using ConstraintList = std::vector<std::shared_ptr<LayoutConstraint>>;

}  // namespace platform::ui
