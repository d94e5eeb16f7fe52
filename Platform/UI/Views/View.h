#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/UI/Geometry/EdgeInsets.h"
#include "Platform/UI/Geometry/Rect.h"
#include "Platform/UI/Graphics/Color.h"
#include "Platform/UI/Views/Layer.h"
#include "Platform/UI/Views/LayoutConstraint.h"
#include "Platform/UI/Views/LayoutGuide.h"
#include "Platform/UI/Views/LayoutItem.h"
#include "Platform/UI/Views/ViewPeer.h"

namespace platform::ui {

class Canvas;
class LayoutEngine;
class Window;

// A rectangle of the retained view tree. Views are made with std::make_shared and used on the
// main thread only; a superview holds its subviews, a subview its superview and window weakly.
// Subclasses build their subviews after construction (shared_from_this is not ready before).
class View : public LayoutItem, public std::enable_shared_from_this<View> {
 public:
  static constexpr double noIntrinsicMetric = -1;
  using TapHandler = std::function<void(const Point& pointInView)>;

  explicit View(const Rect& frame = {});
  ~View() override;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // The tree.
  std::shared_ptr<View> superview() const { return superview_.lock(); }
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  virtual std::shared_ptr<Window> window() const { return window_.lock(); }
  // Virtual so that a container can put added views elsewhere.
  virtual void addSubview(const std::shared_ptr<View>& view);
  void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
  void removeFromSuperview();
  bool isDescendantOf(const View& ancestor) const;

  // Hooks, each after the change: the window hook runs for every view of a moved subtree, parents
  // first, before the moved view's superview hook.
  virtual void didMoveToWindow() {}
  virtual void didMoveToSuperview() {}
  // After every assignment of the hidden flag, changed or not.
  virtual void didSetHidden() {}

  // The view's face in another object model, or null; see ViewPeer.
  ViewPeer* peer() const { return peer_; }
  void setPeer(ViewPeer* peer) { peer_ = peer; }

  // Geometry: frame in the superview's coordinates, bounds in the view's own.
  Rect frame() const { return frame_; }
  virtual void setFrame(const Rect& frame);
  Rect bounds() const { return Rect{boundsOrigin_, frame_.size}; }
  void setBounds(const Rect& bounds);
  Point center() const { return {frame_.midX(), frame_.midY()}; }
  // To `view`'s coordinates; null means the window's (the root's when not in a window).
  Rect convertRect(const Rect& rect, const View* view) const;
  Point convertPoint(const Point& point, const View* view) const;

  // Appearance.
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden);
  double alpha() const { return alpha_; }
  void setAlpha(double alpha);
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  bool clipsToBounds() const { return layer_.masksToBounds; }
  void setClipsToBounds(bool clips) { layer_.masksToBounds = clips; }
  const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::optional<Color> color) { backgroundColor_ = color; }
  // The own tint, else the nearest ancestor's, else the system's blue.
  Color tintColor() const;
  void setTintColor(std::optional<Color> color) { tintColor_ = color; }
  Layer& layer() { return layer_; }
  const Layer& layer() const { return layer_; }

  // Layout.
  void setNeedsLayout();
  // Solves the constraints of the whole tree when anything changed, then lays out.
  void layoutIfNeeded();
  // Sets subviews' frames by hand; runs after the constraints are solved.
  virtual void layoutSubviews() {}
  // noIntrinsicMetric on an axis that has none.
  virtual Size intrinsicContentSize() const { return {noIntrinsicMetric, noIntrinsicMetric}; }
  void invalidateIntrinsicContentSize();
  // The size the view would like within `size`; a plain view keeps its own.
  virtual Size sizeThatFits(const Size& size) const;
  void sizeToFit();
  double contentHuggingPriority(LayoutAxis axis) const;
  void setContentHuggingPriority(double priority, LayoutAxis axis);
  double contentCompressionResistancePriority(LayoutAxis axis) const;
  void setContentCompressionResistancePriority(double priority, LayoutAxis axis);
  bool translatesAutoresizingMaskIntoConstraints() const { return translatesAutoresizingMask_; }
  void setTranslatesAutoresizingMaskIntoConstraints(bool translates);
  // The constraints this view keeps (it is the closest common ancestor of their items).
  const ConstraintList& constraints() const { return constraints_; }
  // Made constraints of its own (a stack view) go stale; rebuilt before the next layout.
  void setNeedsUpdateConstraints();
  bool needsUpdateConstraints() const { return needsUpdateConstraints_; }
  virtual void updateConstraints() {}
  std::shared_ptr<LayoutGuide> safeAreaLayoutGuide();
  bool hasSafeAreaLayoutGuide() const { return safeAreaGuide_ != nullptr; }
  // The part of the window's safe-area insets that overlaps this view.
  EdgeInsets safeAreaInsets() const;

  // Content drawing, in the view's own coordinates.
  virtual void draw(Canvas& canvas, const Rect& rect) const;

  // Touches: the deepest visible, interactive view under `point` (own coordinates).
  virtual std::shared_ptr<View> hitTest(const Point& point);
  virtual bool pointInside(const Point& point) const { return bounds().contains(point); }
  void addTapHandler(TapHandler handler) { tapHandlers_.push_back(std::move(handler)); }
  // Reacts to a tap at `point` (own coordinates); false lets it go on to the superview.
  virtual bool handleTap(const Point& point);

  std::shared_ptr<View> owningView() const override;
  std::string debugName() const override;

 protected:
  std::shared_ptr<LayoutItem> itemPointer() override { return shared_from_this(); }

 private:
  friend class LayoutConstraint;
  friend class LayoutEngine;

  View* root();
  void attach(const std::shared_ptr<View>& view, std::size_t index);
  void detach();
  void moveToWindow(const std::shared_ptr<Window>& window);
  void installConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
  void uninstallConstraint(const LayoutConstraint& constraint);
  void dropConstraintsReferencing(const View& subtree);
  void markTreeNeedsLayout();
  void notifyDidMoveToSuperview();

  ViewPeer* peer_ = nullptr;
  std::weak_ptr<View> superview_;
  std::weak_ptr<Window> window_;
  std::vector<std::shared_ptr<View>> subviews_;
  Rect frame_;
  Point boundsOrigin_;
  bool hidden_ = false;
  double alpha_ = 1.0;
  bool userInteractionEnabled_ = true;
  std::optional<Color> backgroundColor_;
  std::optional<Color> tintColor_;
  Layer layer_;
  bool translatesAutoresizingMask_ = true;
  double hugging_[2] = {LayoutPriority::defaultLow, LayoutPriority::defaultLow};
  double compressionResistance_[2] = {LayoutPriority::defaultHigh, LayoutPriority::defaultHigh};
  ConstraintList constraints_;
  bool needsUpdateConstraints_ = false;
  std::shared_ptr<LayoutGuide> safeAreaGuide_;
  std::vector<TapHandler> tapHandlers_;
  // Only on a root: the tree's solver, and whether the tree needs a layout pass.
  std::unique_ptr<LayoutEngine> engine_;
  bool treeNeedsLayout_ = false;
};

}  // namespace platform::ui
