#pragma once

#include <memory>

namespace platform::ui {

class View;

// The constraint solver of one view tree, kept by the tree's root between passes so that a change
// re-solves incrementally. A pass brings the solver up to date with the tree (constraints, the
// fixed frames of views that translate their autoresizing mask, intrinsic sizes, safe areas),
// solves, sets the frames of constrained views and runs every layoutSubviews, and repeats while
// that changed what the solver was given. Required constraints that cannot all hold are reported
// in one console line and one of them is left out until it changes.
class LayoutEngine {
 public:
  LayoutEngine();
  ~LayoutEngine();
  LayoutEngine(const LayoutEngine&) = delete;
  LayoutEngine& operator=(const LayoutEngine&) = delete;

  void layout(View& root);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform::ui
