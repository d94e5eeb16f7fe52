/*
 * Turns a view tree into frames by keeping a persistent constraint solver in step with it. A pass
 * lists the tree parents first, lets views update their constraints and works out which views
 * constraints reach. State then takes out of the solver what left the tree, syncs the view
 * records, and after them the constraints, whose terms need the boxes in those records. Solved
 * values are written back as frames, layoutSubviews runs, and passes repeat until nothing changes
 * or the limit is reached. Slots remember what each source last gave the solver, so an unchanged
 * one costs no solver work.
 */
#include "Platform/UI/Views/LayoutEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Platform/Layout/Solver.h"
#include "Platform/UI/Views/LayoutGuide.h"
#include "Platform/UI/Views/UILog.h"
#include "Platform/UI/Views/View.h"

namespace platform::ui {

namespace layout = platform::layout;

namespace {

constexpr int kMaxPasses = 10;
// Differences up to this size count as solver rounding: they neither rewrite a frame nor ask for
// another pass.
constexpr double kFrameTolerance = 1e-7;

// The four variables of an item, in the root's coordinates.
struct Box {
  layout::Variable left, top, width, height;

  explicit Box(const std::string& name)
      : left(name + ".left"), top(name + ".top"), width(name + ".width"), height(name + ".height") {}

  // Leading is taken as left and trailing as right, whatever the text direction. With left 10 and
  // width 100, trailing gives 110 and centerX gives 60.
  layout::Expression attribute(LayoutAttribute attribute) const {
    switch (attribute) {
      case LayoutAttribute::left:
      case LayoutAttribute::leading:
        return left;
      case LayoutAttribute::right:
      case LayoutAttribute::trailing:
        return layout::Expression(left) + width;
      case LayoutAttribute::centerX:
        return layout::Expression(left) + width * 0.5;
      case LayoutAttribute::width:
        return width;
      case LayoutAttribute::top:
        return top;
      case LayoutAttribute::bottom:
        return layout::Expression(top) + height;
      case LayoutAttribute::centerY:
        return layout::Expression(top) + height * 0.5;
      case LayoutAttribute::height:
        return height;
      case LayoutAttribute::none:
        break;
    }
    return layout::Expression(0.0);
  }
};

layout::Relation solverRelation(LayoutRelation relation) {
  switch (relation) {
    case LayoutRelation::lessThanOrEqual:
      return layout::Relation::lessOrEqual;
    case LayoutRelation::equal:
      return layout::Relation::equal;
    case LayoutRelation::greaterThanOrEqual:
      return layout::Relation::greaterOrEqual;
  }
  return layout::Relation::equal;
}

// Priorities from required upwards all become the one required strength, which reportConflict
// compares against; lower ones go through the solver's own scale.
double solverStrength(double priority) {
  return priority >= LayoutPriority::required ? layout::strength::required() : layout::strength::fromPriority(priority);
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

// Solver state that outlives a pass. Records sit in map nodes or behind unique_ptr, so the
// addresses of slots and boxes stay put while the maps grow; `broken` and the shape pointers rely
// on that.
struct LayoutEngine::State {
  // One constraint the engine put into the solver: `expression + constant relation 0`. The shape
  // (which items it relates) decides whether a change is a new constant or a new constraint.
  struct Slot {
    std::optional<layout::Constraint> made;
    // Compared by address, not dereferenced: the parent's box for an offset in a parent, the
    // constraint itself for an installed one, null where the related items stay the same.
    const void* shape = nullptr;
    double constant = 0;
    double strength = 0;
    bool broken = false;
  };

  struct ViewRecord {
    // Weak, so that a record does not keep a removed view alive.
    std::weak_ptr<View> view;
    Box box;
    std::optional<Box> guide;
    // The order here and in guideEdges is left, top, width, height. The intrinsic pairs hold
    // width, then height.
    Slot frame[4];
    Slot intrinsicMin[2];
    Slot intrinsicMax[2];
    Slot guideEdges[4];

    explicit ViewRecord(const std::shared_ptr<View>& owner) : view(owner), box(owner->debugName()) {}
  };

  struct ConstraintRecord {
    // Owning the constraint keeps its address, the map's key, from being reused while the record
    // exists.
    std::shared_ptr<LayoutConstraint> owner;
    Slot slot;
  };

  layout::Solver solver;
  std::vector<Slot*> broken;
  std::unordered_map<const View*, std::unique_ptr<ViewRecord>> views;
  std::unordered_map<const LayoutConstraint*, ConstraintRecord> constraints;

  // Puts `expression + constant relation 0` into the slot, changing only the constant when the
  // shape and strength are the same. `describe` gives its text and views for a conflict line.
  template <class Describe>
  void set(Slot& slot, const void* shape, const layout::Expression& expression, layout::Relation relation,
           double constant, double strength, Describe describe) {
    if (slot.made && slot.shape == shape && slot.strength == strength) {
      if (slot.constant == constant) return;  // unchanged, or still what could not hold: reported once
      // The cheap path when just a frame, inset or constant moved. If the solver refuses the new
      // value, the constraint is removed and added anew below.
      if (!slot.broken && solver.setConstant(*slot.made, constant)) {
        slot.constant = constant;
        return;
      }
    }
    clear(slot);
    slot.shape = shape;
    slot.constant = constant;
    slot.strength = strength;
    slot.made = layout::Constraint(layout::Expression(expression.terms(), constant), relation, strength);
    if (!solver.addConstraint(*slot.made)) {
      // Marked before reportConflict runs, so the refused constraint is not listed among those it
      // conflicts with.
      slot.broken = true;
      broken.push_back(&slot);
      auto [text, involved] = describe();
      reportConflict(text, involved);
    }
  }

  void clear(Slot& slot) {
    // Added and not broken, so the solver holds it: removing it cannot fail.
    if (slot.made && !slot.broken) (void)solver.removeConstraint(*slot.made);
    if (slot.broken) std::erase(broken, &slot);
    slot.made.reset();
    slot.broken = false;
  }

  // Once constraints left, one that could not hold before may hold now.
  void retryBroken() {
    // A copy, because a successful retry erases from `broken` during the loop. A slot refused
    // again stays listed, without a second console line.
    auto waiting = broken;
    for (Slot* slot : waiting) {
      if (solver.addConstraint(*slot->made)) {
        slot->broken = false;
        std::erase(broken, slot);
      }
    }
  }

  void clearAll(ViewRecord& record) {
    for (auto& slot : record.frame) clear(slot);
    for (auto& slot : record.intrinsicMin) clear(slot);
    for (auto& slot : record.intrinsicMax) clear(slot);
    for (auto& slot : record.guideEdges) clear(slot);
  }

  // One console line: the constraint left out, and the required ones in force on the same views.
  void reportConflict(const std::string& broken, const std::vector<const View*>& involved) {
    auto touches = [&](const View* view) {
      return std::find(involved.begin(), involved.end(), view) != involved.end();
    };
    std::string line = "Unable to simultaneously satisfy constraints. Will attempt to recover by breaking constraint " +
                       broken + ". It conflicts with:";
    for (const auto& [key, record] : constraints) {
      // Constraints below required strength can yield, so they are not named as causes.
      if (!record.slot.made || record.slot.broken || record.slot.strength < layout::strength::required()) continue;
      for (const View* view : ownersOf(*record.owner)) {
        if (touches(view)) {
          line.append(" ").append(record.owner->description()).append(";");
          break;
        }
      }
    }
    for (const View* view : involved) {
      auto found = views.find(view);
      // The width slot answers for the whole frame, as syncView fills and clears the four frame
      // slots together.
      if (found == views.end() || !found->second->frame[2].made || found->second->frame[2].broken) continue;
      Rect frame = view->frame();
      line.append(" ").append(view->debugName()).append(".frame == {").append(number(frame.minX())).append(", ");
      line.append(number(frame.minY())).append(", ").append(number(frame.width())).append(", ");
      line.append(number(frame.height())).append("} (autoresizing mask);");
    }
    uiLog(line);
  }

  static std::vector<const View*> ownersOf(const LayoutConstraint& constraint) {
    std::vector<const View*> owners;
    for (const auto& term : constraint.terms()) {
      auto item = term.item.lock();
      if (auto owner = item ? item->owningView() : nullptr) owners.push_back(owner.get());
    }
    return owners;
  }

  ViewRecord& recordFor(const std::shared_ptr<View>& view) {
    auto& record = views[view.get()];
    // A new view can take the address of a freed one. The old record's constraints must then leave
    // the solver before its boxes are replaced.
    if (!record || record->view.lock() != view) {
      if (record) clearAll(*record);
      record = std::make_unique<ViewRecord>(view);
    }
    return *record;
  }

  void sync(View& root, const std::vector<std::shared_ptr<View>>& order,
            const std::unordered_set<const View*>& participating, const std::unordered_set<const View*>& guided);
  void syncView(const std::shared_ptr<View>& view, bool isRoot, bool hasGuide);
  void syncConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
  bool applyFrames(const std::vector<std::shared_ptr<View>>& order,
                   const std::unordered_set<const View*>& participating, const View& root);
};

// Brings a view's own constraints up to date: a fixed frame for the root and translating views, an
// intrinsic size for the others, and the guide's edges when a constraint uses the guide. Each
// branch clears the slots of the other, so a view that switches modes leaves nothing behind.
void LayoutEngine::State::syncView(const std::shared_ptr<View>& view, bool isRoot, bool hasGuide) {
  ViewRecord& record = recordFor(view);
  const Box& box = record.box;
  const std::vector<const View*> own{view.get()};
  const double required = layout::strength::required();
  auto frameName = [&] { return std::make_pair(view->debugName() + ".frame (autoresizing mask)", own); };

  if (isRoot || view->translatesAutoresizingMaskIntoConstraints()) {
    Rect frame = view->frame();
    auto parent = view->superview();
    // A root is the origin of the coordinates; a translating view sits at its frame in its parent.
    if (isRoot || !parent) {
      Point origin = view->bounds().origin;
      set(record.frame[0], nullptr, box.left, layout::Relation::equal, -origin.x, required, frameName);
      set(record.frame[1], nullptr, box.top, layout::Relation::equal, -origin.y, required, frameName);
    } else {
      // The parent's box serves as the shape, so a view moved to another parent gets a new
      // constraint, not just a new constant. A frame at x 30 under a bounds origin of 10 gives
      // left - parent.left == 20.
      const Box& parentBox = recordFor(parent).box;
      Point parentOrigin = parent->bounds().origin;
      set(record.frame[0], &parentBox, layout::Expression(box.left) - parentBox.left, layout::Relation::equal,
          -(frame.minX() - parentOrigin.x), required, frameName);
      set(record.frame[1], &parentBox, layout::Expression(box.top) - parentBox.top, layout::Relation::equal,
          -(frame.minY() - parentOrigin.y), required, frameName);
    }
    set(record.frame[2], nullptr, box.width, layout::Relation::equal, -frame.width(), required, frameName);
    set(record.frame[3], nullptr, box.height, layout::Relation::equal, -frame.height(), required, frameName);
    for (auto& slot : record.intrinsicMin) clear(slot);
    for (auto& slot : record.intrinsicMax) clear(slot);
  } else {
    for (auto& slot : record.frame) clear(slot);
    Size intrinsic = view->intrinsicContentSize();
    const double lengths[2] = {intrinsic.width, intrinsic.height};
    const LayoutAxis axes[2] = {LayoutAxis::horizontal, LayoutAxis::vertical};
    const layout::Variable* variables[2] = {&box.width, &box.height};
    for (int axis = 0; axis < 2; ++axis) {
      // A negative length means no intrinsic size on this axis.
      if (lengths[axis] < 0) {
        clear(record.intrinsicMin[axis]);
        clear(record.intrinsicMax[axis]);
        continue;
      }
      // An intrinsic width of 80 becomes width >= 80 at the compression resistance priority and
      // width <= 80 at the hugging priority, so either side can give way on its own.
      auto name = [&] { return std::make_pair(view->debugName() + " intrinsic size", own); };
      set(record.intrinsicMin[axis], nullptr, *variables[axis], layout::Relation::greaterOrEqual, -lengths[axis],
          solverStrength(view->contentCompressionResistancePriority(axes[axis])), name);
      set(record.intrinsicMax[axis], nullptr, *variables[axis], layout::Relation::lessOrEqual, -lengths[axis],
          solverStrength(view->contentHuggingPriority(axes[axis])), name);
    }
  }

  if (hasGuide) {
    if (!record.guide) record.guide.emplace(view->debugName() + ".safeArea");
    const Box& guide = *record.guide;
    // The insets come from the view's current frame, so a frame moved by this pass reaches the
    // guide in the next one. With a horizontal total of 20, a view 400 wide has a guide 380 wide.
    EdgeInsets insets = view->safeAreaInsets();
    auto name = [&] { return std::make_pair(view->debugName() + ".safeAreaLayoutGuide", own); };
    set(record.guideEdges[0], nullptr, layout::Expression(guide.left) - box.left, layout::Relation::equal, -insets.left,
        required, name);
    set(record.guideEdges[1], nullptr, layout::Expression(guide.top) - box.top, layout::Relation::equal, -insets.top,
        required, name);
    set(record.guideEdges[2], nullptr, layout::Expression(guide.width) - box.width, layout::Relation::equal,
        insets.horizontal(), required, name);
    set(record.guideEdges[3], nullptr, layout::Expression(guide.height) - box.height, layout::Relation::equal,
        insets.vertical(), required, name);
  } else {
    for (auto& slot : record.guideEdges) clear(slot);
  }
}

// Sums coefficient times attribute over the terms and moves the constant to the same side. For
// a.width - 0.5 * b.width == 20 the slot gets the constant -20, so b at 200 gives a 120.
void LayoutEngine::State::syncConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
  layout::Expression expression;
  for (const auto& term : constraint->terms()) {
    auto item = term.item.lock();
    auto owner = item ? item->owningView() : nullptr;
    if (!owner) return;
    auto found = views.find(owner.get());
    if (found == views.end()) return;
    ViewRecord& record = *found->second;
    // An item that is not its owning view is taken as that view's guide. The cast is there because
    // `item` points to the LayoutItem base of the view.
    const bool isGuide = item.get() != static_cast<LayoutItem*>(owner.get());
    if (isGuide && !record.guide) return;
    const Box& box = isGuide ? *record.guide : record.box;
    expression = expression + box.attribute(term.attribute) * term.coefficient;
  }
  auto& record = constraints[constraint.get()];
  record.owner = constraint;
  set(record.slot, constraint.get(), expression, solverRelation(constraint->relation()), -constraint->constant(),
      solverStrength(constraint->priority()),
      [&] { return std::make_pair(constraint->description(), ownersOf(*constraint)); });
}

void LayoutEngine::State::sync(View& root, const std::vector<std::shared_ptr<View>>& order,
                               const std::unordered_set<const View*>& participating,
                               const std::unordered_set<const View*>& guided) {
  // What left the tree leaves the solver first, so that its replacement never meets it.
  std::unordered_set<const LayoutConstraint*> current;
  for (const auto& view : order) {
    for (const auto& constraint : view->constraints()) current.insert(constraint.get());
  }
  bool removed = false;
  for (auto it = constraints.begin(); it != constraints.end();) {
    if (!current.count(it->first)) {
      // Erasing alone would leave the constraint in the solver and, for a refused one, a dangling
      // pointer in `broken`.
      clear(it->second.slot);
      it = constraints.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  for (auto it = views.begin(); it != views.end();) {
    auto view = it->second->view.lock();
    if (!view || !participating.count(it->first) || view.get() != it->first) {
      clearAll(*it->second);
      it = views.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  // Runs before the syncs, so a refused constraint gets the room just freed ahead of the new ones.
  if (removed) retryBroken();

  // Views go first because syncConstraint looks up their boxes and guides and returns early
  // without them.
  for (const auto& view : order) {
    if (participating.count(view.get())) syncView(view, view.get() == &root, guided.count(view.get()) > 0);
  }
  for (const auto& view : order) {
    for (const auto& constraint : view->constraints()) syncConstraint(constraint);
  }
}

bool LayoutEngine::State::applyFrames(const std::vector<std::shared_ptr<View>>& order,
                                      const std::unordered_set<const View*>& participating, const View& root) {
  bool changed = false;
  for (const auto& view : order) {
    if (view.get() == &root || view->translatesAutoresizingMaskIntoConstraints() || !participating.count(view.get())) {
      continue;
    }
    auto parent = view->superview();
    const Box& box = views.at(view.get())->box;
    // The lookup relies on layout() having added every ancestor of a participating view.
    const Box& parentBox = views.at(parent.get())->box;
    Point parentOrigin = parent->bounds().origin;
    // Undoes the offset made in syncView: a solved distance of 20 under a bounds origin of 10
    // gives x 30 again. Negative solved sizes become 0.
    Rect frame{box.left.value() - parentBox.left.value() + parentOrigin.x,
               box.top.value() - parentBox.top.value() + parentOrigin.y, std::max(0.0, box.width.value()),
               std::max(0.0, box.height.value())};
    Rect old = view->frame_;
    if (std::fabs(frame.minX() - old.minX()) > kFrameTolerance ||
        std::fabs(frame.minY() - old.minY()) > kFrameTolerance ||
        std::fabs(frame.width() - old.width()) > kFrameTolerance ||
        std::fabs(frame.height() - old.height()) > kFrameTolerance) {
      // Written directly, since setFrame would mark the tree and schedule a layout for each solved
      // frame.
      view->frame_ = frame;
      changed = true;
    }
  }
  return changed;
}

LayoutEngine::LayoutEngine() : state_(std::make_unique<State>()) {}

// Defined here, where State is complete, as unique_ptr needs for deletion.
LayoutEngine::~LayoutEngine() = default;

namespace {

// Parents come before their children, so a parent's layoutSubviews runs before those of its
// subviews. The shared pointers keep the listed views alive if a callback removes one.
void collect(const std::shared_ptr<View>& view, std::vector<std::shared_ptr<View>>& order) {
  order.push_back(view);
  for (const auto& child : view->subviews()) collect(child, order);
}

}  // namespace

void LayoutEngine::layout(View& root) {
  auto keepRoot = root.shared_from_this();
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    root.treeNeedsLayout_ = false;
    std::vector<std::shared_ptr<View>> order;
    collect(keepRoot, order);
    for (const auto& view : order) {
      if (view->needsUpdateConstraints_) {
        view->needsUpdateConstraints_ = false;
        view->updateConstraints();
      }
    }
    // Constraint changes made by updateConstraints are read below in this same pass, so the mark
    // they left must not cost another one.
    root.treeNeedsLayout_ = false;

    // Only views that constraints reach (and their ancestors, whose positions they build on) are
    // solved; the others keep the frames they are given.
    std::unordered_set<const View*> participating;
    std::unordered_set<const View*> guided;
    for (const auto& view : order) {
      auto include = [&](const View* reached) {
        // Stops at the first view already present: its ancestors were added along with it.
        for (const View* v = reached; v && participating.insert(v).second; v = v->superview_.lock().get()) {
        }
      };
      for (const auto& constraint : view->constraints()) {
        for (const auto& term : constraint->terms()) {
          auto item = term.item.lock();
          auto owner = item ? item->owningView() : nullptr;
          if (!owner) continue;
          include(owner.get());
          if (item.get() != static_cast<LayoutItem*>(owner.get())) guided.insert(owner.get());
        }
      }
    }

    bool framesChanged = false;
    // Records from an earlier pass need a sync even when no constraint remains, or their
    // constraints would stay in the solver.
    if (!participating.empty() || !state_->views.empty()) {
      state_->sync(root, order, participating, guided);
      state_->solver.updateVariables();
      framesChanged = state_->applyFrames(order, participating, root);
    }
    for (const auto& view : order) view->layoutSubviews();
    if (!framesChanged && !root.treeNeedsLayout_) break;
  }
  root.treeNeedsLayout_ = false;
}

}  // namespace platform::ui
