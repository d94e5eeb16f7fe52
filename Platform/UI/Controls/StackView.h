#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "Platform/UI/Views/View.h"

namespace platform::ui {

enum class StackAlignment { fill, leading, center, trailing };
// top is leading and bottom trailing for a horizontal stack.
inline constexpr StackAlignment kStackAlignmentTop = StackAlignment::leading;
inline constexpr StackAlignment kStackAlignmentBottom = StackAlignment::trailing;

// fillProportionally grows or shrinks the views in proportion to their intrinsic sizes along the
// axis when the stack is longer or shorter than they are; views without one keep their own
// constraints.
enum class StackDistribution { fill, fillEqually, fillProportionally };

// Lays its arranged subviews out in a row or a column with constraints of its own. Hidden
// arranged views take no room.
class StackView : public View {
 public:
  static constexpr double useDefaultSpacing = 3.4028234663852886e38;

  explicit StackView(const Rect& frame = {});

  const std::vector<std::shared_ptr<View>>& arrangedSubviews() const { return arranged_; }
  // Also adds the view as a subview, and turns its autoresizing-mask translation off.
  void addArrangedSubview(const std::shared_ptr<View>& view);
  void insertArrangedSubview(const std::shared_ptr<View>& view, std::size_t index);
  // Leaves the view a subview.
  void removeArrangedSubview(const std::shared_ptr<View>& view);

  LayoutAxis axis() const { return axis_; }
  void setAxis(LayoutAxis axis);
  StackAlignment alignment() const { return alignment_; }
  void setAlignment(StackAlignment alignment);
  StackDistribution distribution() const { return distribution_; }
  void setDistribution(StackDistribution distribution);
  double spacing() const { return spacing_; }
  void setSpacing(double spacing);
  // The space after `view` instead of spacing(); useDefaultSpacing when none is set.
  void setCustomSpacing(double spacing, const std::shared_ptr<View>& after);
  double customSpacing(const std::shared_ptr<View>& after) const;

  void updateConstraints() override;

 private:
  double spacingAfter(const std::shared_ptr<View>& view) const;

  std::vector<std::shared_ptr<View>> arranged_;
  LayoutAxis axis_ = LayoutAxis::horizontal;
  StackAlignment alignment_ = StackAlignment::fill;
  StackDistribution distribution_ = StackDistribution::fill;
  double spacing_ = 0;
  std::vector<std::pair<std::weak_ptr<View>, double>> customSpacings_;
  ConstraintList made_;
};

}  // namespace platform::ui
