/*
 * Keeps the view tree and what hangs on it: coordinates, installed constraints, layout marks and
 * taps. Parents own their subviews, while the link to the superview is weak. Changes that affect
 * layout end in markTreeNeedsLayout, which sets one flag on the root and asks the window to
 * schedule; layoutIfNeeded reads that flag and runs the root's engine over the whole tree. When a
 * view leaves a parent, the constraints that tie it to the ancestors go first, then the links
 * change, then the window and superview callbacks run.
 */
#include "Platform/UI/Views/View.h"

#include <algorithm>

#include "Platform/UI/Views/DebugName.h"
#include "Platform/UI/Views/LayoutEngine.h"
#include "Platform/UI/Views/LayoutGuide.h"
#include "Platform/UI/Views/MainThread.h"
#include "Platform/UI/Views/UILog.h"
#include "Platform/UI/Views/Window.h"

namespace platform::ui {
namespace {

int axisIndex(LayoutAxis axis) { return axis == LayoutAxis::horizontal ? 0 : 1; }

}  // namespace

View::View(const Rect& frame) : frame_(frame) {}

View::~View() {
  // A subview's peer may be keeping itself alive for as long as the view is in a tree.
  for (const auto& child : subviews_) {
    // The child's weak link to this view has already expired here, so its peer is told directly.
    if (child->peer_) child->peer_->viewLostSuperview(*child);
  }
}

void View::addSubview(const std::shared_ptr<View>& view) { attach(view, subviews_.size()); }

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
  attach(view, std::min(index, subviews_.size()));
}

void View::attach(const std::shared_ptr<View>& view, std::size_t index) {
  assertMainThread();
  if (!view || view.get() == this) return;
  // A cycle would leave the loops that walk up through superviews without an end.
  if (isDescendantOf(*view)) {
    uiLog("Refusing to add " + view->debugName() + " to its own descendant " + debugName());
    return;
  }
  auto previous = view->superview();
  if (previous.get() == this) {
    // Already here: only the order changes.
    auto at = std::find(subviews_.begin(), subviews_.end(), view);
    std::size_t from = std::size_t(at - subviews_.begin());
    subviews_.erase(at);
    // The index counts positions before the removal. Moving b from 1 to 3 in a, b, c, d leaves a,
    // c, d and index 2, which gives a, c, b, d: still just before d.
    if (from < index) --index;
    subviews_.insert(subviews_.begin() + std::ptrdiff_t(std::min(index, subviews_.size())), view);
    markTreeNeedsLayout();
    return;
  }
  if (previous) {
    // Must come before the links change, because it finds the subtree by walking up through
    // superviews.
    previous->dropConstraintsReferencing(*view);
    previous->subviews_.erase(std::find(previous->subviews_.begin(), previous->subviews_.end(), view));
    previous->markTreeNeedsLayout();
  }
  // A root joining a tree gives up its own solver: the new root's solves for the whole tree.
  view->engine_.reset();
  subviews_.insert(subviews_.begin() + std::ptrdiff_t(index), view);
  view->superview_ = weak_from_this();
  auto newWindow = window();
  if (newWindow != view->window()) view->moveToWindow(newWindow);
  view->notifyDidMoveToSuperview();
  markTreeNeedsLayout();
}

void View::removeFromSuperview() {
  assertMainThread();
  auto previous = superview();
  if (!previous) return;
  // The erase below may drop the last other owner while this method still has work to do.
  auto keepAlive = shared_from_this();
  previous->dropConstraintsReferencing(*this);
  previous->subviews_.erase(std::find(previous->subviews_.begin(), previous->subviews_.end(), keepAlive));
  superview_.reset();
  previous->markTreeNeedsLayout();
  if (window()) moveToWindow(nullptr);
  notifyDidMoveToSuperview();
  // The view is now a root of its own, which the mark on the previous tree does not reach.
  treeNeedsLayout_ = true;
}

void View::moveToWindow(const std::shared_ptr<Window>& window) {
  window_ = window;
  didMoveToWindow();
  if (peer_) peer_->viewDidMoveToWindow(*this);
  // The callbacks may add or remove subviews, so the loop runs over a copy and skips a child that
  // has left.
  auto children = subviews_;
  for (const auto& child : children) {
    if (child->superview().get() == this) child->moveToWindow(window);
  }
}

void View::notifyDidMoveToSuperview() {
  didMoveToSuperview();
  if (peer_) peer_->viewDidMoveToSuperview(*this);
}

bool View::isDescendantOf(const View& ancestor) const {
  for (const View* view = this; view; view = view->superview_.lock().get()) {
    if (view == &ancestor) return true;
  }
  return false;
}

View* View::root() {
  View* view = this;
  while (auto parent = view->superview_.lock()) view = parent.get();
  return view;
}

void View::dropConstraintsReferencing(const View& subtree) {
  auto references = [&subtree](const std::shared_ptr<LayoutConstraint>& constraint) {
    for (const auto& term : constraint->terms()) {
      auto item = term.item.lock();
      auto owner = item ? item->owningView() : nullptr;
      if (owner && owner->isDescendantOf(subtree)) return true;
    }
    return false;
  };
  // Checks this view and every ancestor, where constraints reaching into the subtree may be
  // installed. Those held inside the subtree are not visited and move along with it.
  for (auto view = shared_from_this(); view; view = view->superview()) {
    auto& list = view->constraints_;
    for (auto it = list.begin(); it != list.end();) {
      if (references(*it)) {
        (*it)->installedOn_.reset();
        it = list.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void View::installConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
  constraints_.push_back(constraint);
  constraint->installedOn_ = weak_from_this();
  markTreeNeedsLayout();
}

void View::uninstallConstraint(const LayoutConstraint& constraint) {
  auto at = std::find_if(constraints_.begin(), constraints_.end(),
                         [&constraint](const auto& candidate) { return candidate.get() == &constraint; });
  if (at == constraints_.end()) return;
  (*at)->installedOn_.reset();
  constraints_.erase(at);
  markTreeNeedsLayout();
}

void View::markTreeNeedsLayout() {
  root()->treeNeedsLayout_ = true;
  if (auto w = window()) w->scheduleLayout();
}

void View::setFrame(const Rect& frame) {
  assertMainThread();
  // Setting an equal frame leaves no mark, so a layoutSubviews that repeats its frames does not
  // cause further passes.
  if (frame == frame_) return;
  frame_ = frame;
  markTreeNeedsLayout();
}

void View::setBounds(const Rect& bounds) {
  assertMainThread();
  boundsOrigin_ = bounds.origin;
  // The centre stays where it is.
  Point centre = center();
  // A frame of {0, 0, 100, 50} has its centre at 50, 25; bounds of 60 by 30 then give {20, 10, 60,
  // 30}.
  setFrame(Rect{centre.x - bounds.width() / 2, centre.y - bounds.height() / 2, bounds.width(), bounds.height()});
  // setFrame returns early when just the bounds origin changed, so the mark is set here as well.
  markTreeNeedsLayout();
}

Rect View::convertRect(const Rect& rect, const View* view) const {
  return Rect{convertPoint(rect.origin, view), rect.size};
}

// Goes through the root's coordinates; a null `view` stops there. Each step up subtracts the
// bounds origin and adds the frame origin: point 1, 1 in a view at 10, 20 with bounds origin 0, 5
// becomes 11, 16 in its parent. The root's own frame is not applied.
Point View::convertPoint(const Point& point, const View* view) const {
  auto toRoot = [](const View* from, Point p) {
    for (auto parent = from->superview_.lock(); parent; from = parent.get(), parent = parent->superview_.lock()) {
      p = p - from->boundsOrigin_ + from->frame_.origin;
    }
    return p;
  };
  Point inRoot = toRoot(this, point);
  if (!view) return inRoot;
  Point originOfView = toRoot(view, Point{});
  return inRoot - originOfView;
}

void View::setHidden(bool hidden) {
  assertMainThread();
  hidden_ = hidden;
  // A stack view drops hidden arranged views from its arrangement.
  if (auto parent = superview()) parent->setNeedsUpdateConstraints();
  markTreeNeedsLayout();
  didSetHidden();
}

void View::setAlpha(double alpha) {
  assertMainThread();
  alpha_ = std::clamp(alpha, 0.0, 1.0);
}

Color View::tintColor() const {
  for (const View* view = this; view; view = view->superview_.lock().get()) {
    if (view->tintColor_) return *view->tintColor_;
  }
  return Color::systemBlue();
}

void View::setNeedsLayout() { markTreeNeedsLayout(); }

void View::layoutIfNeeded() {
  assertMainThread();
  View* top = root();
  if (!top->treeNeedsLayout_) return;
  if (!top->engine_) top->engine_ = std::make_unique<LayoutEngine>();
  top->engine_->layout(*top);
}

void View::invalidateIntrinsicContentSize() {
  if (auto parent = superview()) parent->setNeedsUpdateConstraints();
  markTreeNeedsLayout();
}

// The default is the current size, so sizeToFit changes nothing unless a subclass overrides this.
Size View::sizeThatFits(const Size&) const { return frame_.size; }

void View::sizeToFit() {
  Size fitting = sizeThatFits(frame_.size);
  setFrame(Rect{frame_.origin, fitting});
}

double View::contentHuggingPriority(LayoutAxis axis) const { return hugging_[axisIndex(axis)]; }

void View::setContentHuggingPriority(double priority, LayoutAxis axis) {
  hugging_[axisIndex(axis)] = priority;
  markTreeNeedsLayout();
}

double View::contentCompressionResistancePriority(LayoutAxis axis) const {
  return compressionResistance_[axisIndex(axis)];
}

void View::setContentCompressionResistancePriority(double priority, LayoutAxis axis) {
  compressionResistance_[axisIndex(axis)] = priority;
  markTreeNeedsLayout();
}

void View::setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
  translatesAutoresizingMask_ = translates;
  markTreeNeedsLayout();
}

void View::setNeedsUpdateConstraints() {
  needsUpdateConstraints_ = true;
  markTreeNeedsLayout();
}

std::shared_ptr<LayoutGuide> View::safeAreaLayoutGuide() {
  // Made on first use and shared afterwards. The guide refers back weakly, so the two do not keep
  // each other alive.
  if (!safeAreaGuide_) safeAreaGuide_ = std::make_shared<LayoutGuide>(shared_from_this());
  return safeAreaGuide_;
}

// Measures how far each edge lies outside the window's safe rectangle, between 0 and the view's
// own length. With the safe top at 50, a view 100 high at y 20 gets a top inset of 30, and one at
// y 80 gets 0.
EdgeInsets View::safeAreaInsets() const {
  auto w = window();
  if (!w) return {};
  Rect safe = w->bounds().insetBy(w->windowSafeAreaInsets());
  Rect mine = convertRect(bounds(), nullptr);
  // std::clamp needs its lower bound not to exceed the upper, hence the floor of 0 under the
  // limit.
  auto clampTo = [](double value, double limit) { return std::clamp(value, 0.0, std::max(limit, 0.0)); };
  return EdgeInsets{clampTo(safe.minY() - mine.minY(), mine.height()), clampTo(safe.minX() - mine.minX(), mine.width()),
                    clampTo(mine.maxY() - safe.maxY(), mine.height()),
                    clampTo(mine.maxX() - safe.maxX(), mine.width())};
}

void View::draw(Canvas&, const Rect&) const {}

std::shared_ptr<View> View::hitTest(const Point& point) {
  if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01 || !pointInside(point)) return nullptr;
  // The last subview is asked first, as it lies on top. A point outside this view's own area has
  // already been turned away, even over a subview that sticks out.
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    const auto& child = *it;
    if (auto hit = child->hitTest(point - child->frame_.origin + child->boundsOrigin_)) return hit;
  }
  return shared_from_this();
}

bool View::handleTap(const Point& point) {
  if (tapHandlers_.empty()) return false;
  // A handler may change the list while it runs, so the calls go through a copy.
  auto handlers = tapHandlers_;
  for (const auto& handler : handlers) handler(point);
  return true;
}

std::shared_ptr<View> View::owningView() const { return std::const_pointer_cast<View>(shared_from_this()); }

std::string View::debugName() const { return debugNameOf(typeid(*this), this); }

}  // namespace platform::ui
