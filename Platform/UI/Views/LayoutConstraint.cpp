/*
 * Implements constraints as a weighted sum of item attributes compared with a constant. Activating
 * one finds the closest view above all its items and hands the constraint to that view;
 * deactivating takes it away again. The weak link to that view is the sole record of being active,
 * and changes to the constant or priority go through it to request a new layout. The rest builds a
 * readable form for the console.
 */
#include "Platform/UI/Views/LayoutConstraint.h"

#include <cmath>
#include <cstdio>

#include "Platform/UI/Views/MainThread.h"
#include "Platform/UI/Views/UILog.h"
#include "Platform/UI/Views/View.h"

namespace platform::ui {
namespace {

const char* attributeName(LayoutAttribute attribute) {
  switch (attribute) {
    case LayoutAttribute::left:
      return "left";
    case LayoutAttribute::right:
      return "right";
    case LayoutAttribute::top:
      return "top";
    case LayoutAttribute::bottom:
      return "bottom";
    case LayoutAttribute::leading:
      return "leading";
    case LayoutAttribute::trailing:
      return "trailing";
    case LayoutAttribute::width:
      return "width";
    case LayoutAttribute::height:
      return "height";
    case LayoutAttribute::centerX:
      return "centerX";
    case LayoutAttribute::centerY:
      return "centerY";
    case LayoutAttribute::none:
      break;
  }
  return "none";
}

const char* relationName(LayoutRelation relation) {
  switch (relation) {
    case LayoutRelation::lessThanOrEqual:
      return "<=";
    case LayoutRelation::equal:
      return "==";
    case LayoutRelation::greaterThanOrEqual:
      return ">=";
  }
  return "==";
}

// Drops trailing zeros and keeps six significant digits: 320.0 gives 320 and a third gives
// 0.333333.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Climbs from a, starting with a itself, so the first match is the closest one. Null means the two
// are in separate trees. b must not be null.
std::shared_ptr<View> commonAncestor(const std::shared_ptr<View>& a, const std::shared_ptr<View>& b) {
  for (auto candidate = a; candidate; candidate = candidate->superview()) {
    if (b->isDescendantOf(*candidate)) return candidate;
  }
  return nullptr;
}

}  // namespace

LayoutConstraint::LayoutConstraint(const std::shared_ptr<LayoutItem>& first, LayoutAttribute firstAttribute,
                                   LayoutRelation relation, const std::shared_ptr<LayoutItem>& second,
                                   LayoutAttribute secondAttribute, double multiplier, double constant)
    : relation_(relation), multiplier_(multiplier), constant_(constant) {
  // The second item moves to the left side with its sign flipped. For width == 0.5 * other + 10
  // the terms have coefficients 1 and -0.5, and the constant stays 10.
  terms_.push_back({first, firstAttribute, 1});
  if (second) terms_.push_back({second, secondAttribute, -multiplier});
}

LayoutConstraint::LayoutConstraint(std::vector<LayoutTerm> terms, LayoutRelation relation, double constant)
    : terms_(std::move(terms)), relation_(relation), multiplier_(1), constant_(constant) {}

std::shared_ptr<LayoutItem> LayoutConstraint::secondItem() const {
  return terms_.size() > 1 ? terms_[1].item.lock() : nullptr;
}

LayoutAttribute LayoutConstraint::secondAttribute() const {
  return terms_.size() > 1 ? terms_[1].attribute : LayoutAttribute::none;
}

void LayoutConstraint::activate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
  for (const auto& constraint : constraints) constraint->setActive(true);
}

void LayoutConstraint::deactivate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
  for (const auto& constraint : constraints) constraint->setActive(false);
}

// A constraint whose view has been destroyed counts as inactive, because the weak link has
// expired.
bool LayoutConstraint::isActive() const { return installedOn_.lock() != nullptr; }

void LayoutConstraint::setActive(bool active) {
  assertMainThread();
  if (active == isActive()) return;
  if (!active) {
    // The view may hold the last reference to this constraint, so nothing here uses the object
    // afterwards.
    if (auto view = installedOn_.lock()) view->uninstallConstraint(*this);
    return;
  }
  std::shared_ptr<View> target;
  bool reachable = true;
  for (const auto& term : terms_) {
    auto item = term.item.lock();
    auto view = item ? item->owningView() : nullptr;
    // An item that is gone or belongs to no view ends the attempt without a message, and the
    // constraint stays inactive.
    if (!view) {
      reachable = false;
      break;
    }
    // Narrows the target one term at a time. Stopping at null matters, as the next term would
    // otherwise start afresh from its own view and hide the mismatch.
    target = target ? commonAncestor(target, view) : view;
    if (!target) break;
  }
  if (!reachable) return;
  if (!target) {
    uiLog("Unable to activate constraint " + description() +
          ": its items have no common ancestor. Constraints may only relate views of one tree.");
    return;
  }
  // shared_from_this() requires the constraint to be owned by a shared pointer already.
  target->installConstraint(shared_from_this());
}

void LayoutConstraint::setConstant(double constant) {
  assertMainThread();
  // Setting the same value again costs no layout pass.
  if (constant == constant_) return;
  constant_ = constant;
  changed();
}

void LayoutConstraint::setPriority(double priority) {
  assertMainThread();
  // Keeps priorities within 1 to 1000: 0 becomes 1 and 1500 becomes 1000. NaN becomes 1, because
  // fmax prefers the number.
  priority = std::fmin(std::fmax(priority, 1), LayoutPriority::required);
  if (priority == priority_) return;
  priority_ = priority;
  changed();
}

void LayoutConstraint::changed() {
  // An inactive constraint just keeps its new value, as there is no tree to lay out.
  if (auto view = installedOn_.lock()) view->markTreeNeedsLayout();
}

std::string LayoutConstraint::description() const {
  auto itemName = [](const std::weak_ptr<LayoutItem>& item) {
    auto locked = item.lock();
    return locked ? locked->debugName() : std::string("(gone)");
  };
  auto side = [&](const LayoutTerm& term) { return itemName(term.item) + "." + attributeName(term.attribute); };
  std::string text;
  bool simple = terms_.size() <= 2 && terms_[0].coefficient == 1;
  if (simple) {
    text = side(terms_[0]) + " " + relationName(relation_) + " ";
    if (terms_.size() == 1) {
      text += number(constant_);
    } else {
      text += side(terms_[1]);
      if (multiplier_ != 1) text += " * " + number(multiplier_);
      // The sign becomes the operator, so -8 reads as " - 8", and a zero constant is left out.
      if (constant_ > 0) text += " + " + number(constant_);
      if (constant_ < 0) text += " - " + number(-constant_);
    }
  } else {
    // Coefficients 1, -2 and 1 on widths A, B and C read as "A.width - 2 * B.width + C.width",
    // followed by the relation and the constant, even when it is 0.
    for (std::size_t i = 0; i < terms_.size(); ++i) {
      double coefficient = terms_[i].coefficient;
      if (i > 0) text += coefficient < 0 ? " - " : " + ";
      if (i == 0 && coefficient < 0) text += "-";
      if (std::fabs(coefficient) != 1) text += number(std::fabs(coefficient)) + " * ";
      text += side(terms_[i]);
    }
    text += std::string(" ") + relationName(relation_) + " " + number(constant_);
  }
  text += " @" + number(priority_);
  if (!identifier_.empty()) text = "'" + identifier_ + "' " + text;
  return text;
}

}  // namespace platform::ui
