#include "Platform/UI/Controls/StackView.h"

#include <algorithm>

namespace platform::ui {
namespace {

// Lower than any content priority, so the stack hugs its tallest (or widest) view across the axis.
constexpr double kCanvasFitPriority = 49;
// Just below the default hugging: views keep their own sizes while the stack has room for exactly
// them, and when it is longer or shorter, hugging and compression resistance lose the same amount
// whichever view gives, so the proportions decide who gives how much.
constexpr double kProportionPriority = 249;

}  // namespace

StackView::StackView(const Rect& frame) : View(frame) {}

void StackView::addArrangedSubview(const std::shared_ptr<View>& view) { insertArrangedSubview(view, arranged_.size()); }

void StackView::insertArrangedSubview(const std::shared_ptr<View>& view, std::size_t index) {
  if (!view) return;
  arranged_.erase(std::remove(arranged_.begin(), arranged_.end(), view), arranged_.end());
  arranged_.insert(arranged_.begin() + std::ptrdiff_t(std::min(index, arranged_.size())), view);
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  if (view->superview().get() != this) addSubview(view);
  setNeedsUpdateConstraints();
}

void StackView::removeArrangedSubview(const std::shared_ptr<View>& view) {
  arranged_.erase(std::remove(arranged_.begin(), arranged_.end(), view), arranged_.end());
  setNeedsUpdateConstraints();
}

void StackView::setAxis(LayoutAxis axis) {
  axis_ = axis;
  setNeedsUpdateConstraints();
}

void StackView::setAlignment(StackAlignment alignment) {
  alignment_ = alignment;
  setNeedsUpdateConstraints();
}

void StackView::setDistribution(StackDistribution distribution) {
  distribution_ = distribution;
  setNeedsUpdateConstraints();
}

void StackView::setSpacing(double spacing) {
  spacing_ = spacing;
  setNeedsUpdateConstraints();
}

void StackView::setCustomSpacing(double spacing, const std::shared_ptr<View>& after) {
  std::erase_if(customSpacings_,
                [&](const auto& entry) { return entry.first.expired() || entry.first.lock() == after; });
  if (spacing != useDefaultSpacing) customSpacings_.emplace_back(after, spacing);
  setNeedsUpdateConstraints();
}

double StackView::customSpacing(const std::shared_ptr<View>& after) const {
  for (const auto& [view, spacing] : customSpacings_) {
    if (view.lock() == after) return spacing;
  }
  return useDefaultSpacing;
}

double StackView::spacingAfter(const std::shared_ptr<View>& view) const {
  double custom = customSpacing(view);
  return custom == useDefaultSpacing ? spacing_ : custom;
}

void StackView::updateConstraints() {
  LayoutConstraint::deactivate(made_);
  made_.clear();
  std::vector<std::shared_ptr<View>> shown;
  for (const auto& view : arranged_) {
    if (view->superview().get() == this && !view->isHidden()) shown.push_back(view);
  }
  if (shown.empty()) return;

  const bool horizontal = axis_ == LayoutAxis::horizontal;
  auto self = std::static_pointer_cast<View>(shared_from_this());
  auto start = horizontal ? LayoutAttribute::leading : LayoutAttribute::top;
  auto end = horizontal ? LayoutAttribute::trailing : LayoutAttribute::bottom;
  auto length = horizontal ? LayoutAttribute::width : LayoutAttribute::height;
  auto crossStart = horizontal ? LayoutAttribute::top : LayoutAttribute::leading;
  auto crossEnd = horizontal ? LayoutAttribute::bottom : LayoutAttribute::trailing;
  auto crossCentre = horizontal ? LayoutAttribute::centerY : LayoutAttribute::centerX;
  auto crossLength = horizontal ? LayoutAttribute::height : LayoutAttribute::width;
  auto relate = [&](const std::shared_ptr<View>& a, LayoutAttribute aAttribute, LayoutRelation relation,
                    const std::shared_ptr<View>& b, LayoutAttribute bAttribute, double constant = 0) {
    made_.push_back(std::make_shared<LayoutConstraint>(a, aAttribute, relation, b, bAttribute, 1, constant));
  };

  // Along the axis: a chain from edge to edge.
  double totalSpacing = 0;
  relate(shown.front(), start, LayoutRelation::equal, self, start);
  for (std::size_t i = 1; i < shown.size(); ++i) {
    double gap = spacingAfter(shown[i - 1]);
    totalSpacing += gap;
    relate(shown[i], start, LayoutRelation::equal, shown[i - 1], end, gap);
  }
  relate(shown.back(), end, LayoutRelation::equal, self, end);

  if (distribution_ == StackDistribution::fillEqually) {
    for (std::size_t i = 1; i < shown.size(); ++i) relate(shown[i], length, LayoutRelation::equal, shown[0], length);
  } else if (distribution_ == StackDistribution::fillProportionally) {
    std::vector<std::pair<std::shared_ptr<View>, double>> weighted;
    std::vector<std::shared_ptr<View>> unweighted;
    double total = 0;
    for (const auto& view : shown) {
      Size intrinsic = view->intrinsicContentSize();
      double along = horizontal ? intrinsic.width : intrinsic.height;
      if (along > 0) {
        weighted.emplace_back(view, along);
        total += along;
      } else {
        unweighted.push_back(view);
      }
    }
    // view = share * (stack - spacing - views without an intrinsic length)
    for (const auto& [view, along] : weighted) {
      double share = along / total;
      std::vector<LayoutTerm> terms{{view, length, 1}, {self, length, -share}};
      for (const auto& other : unweighted) terms.push_back({other, length, share});
      auto proportion =
          std::make_shared<LayoutConstraint>(std::move(terms), LayoutRelation::equal, -share * totalSpacing);
      proportion->setPriority(kProportionPriority);
      made_.push_back(proportion);
    }
  }

  // Across the axis.
  for (const auto& view : shown) {
    switch (alignment_) {
      case StackAlignment::fill:
        relate(view, crossStart, LayoutRelation::equal, self, crossStart);
        relate(view, crossEnd, LayoutRelation::equal, self, crossEnd);
        break;
      case StackAlignment::leading:
        relate(view, crossStart, LayoutRelation::equal, self, crossStart);
        relate(view, crossEnd, LayoutRelation::lessThanOrEqual, self, crossEnd);
        break;
      case StackAlignment::center:
        relate(view, crossCentre, LayoutRelation::equal, self, crossCentre);
        relate(view, crossStart, LayoutRelation::greaterThanOrEqual, self, crossStart);
        break;
      case StackAlignment::trailing:
        relate(view, crossEnd, LayoutRelation::equal, self, crossEnd);
        relate(view, crossStart, LayoutRelation::greaterThanOrEqual, self, crossStart);
        break;
    }
  }
  if (alignment_ != StackAlignment::fill) {
    auto fit = std::make_shared<LayoutConstraint>(self, crossLength, LayoutRelation::equal, nullptr,
                                                  LayoutAttribute::none, 0, 0);
    fit->setPriority(kCanvasFitPriority);
    made_.push_back(fit);
  }
  LayoutConstraint::activate(made_);
}

}  // namespace platform::ui
