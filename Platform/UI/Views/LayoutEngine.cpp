#include "Platform/UI/Views/LayoutEngine.h"

#include "Platform/UI/Views/View.h"

namespace platform::ui {

struct LayoutEngine::State {};

LayoutEngine::LayoutEngine() : state_(std::make_unique<State>()) {}

LayoutEngine::~LayoutEngine() = default;


void LayoutEngine::updateAndLayOut(View& view) {
  if (view.needsUpdateConstraints_) {
    view.needsUpdateConstraints_ = false;
    view.updateConstraints();
  }
  view.layoutSubviews();
  auto children = view.subviews();
  for (const auto& child : children) updateAndLayOut(*child);
}

void LayoutEngine::layout(View& root) {
  root.treeNeedsLayout_ = false;
  updateAndLayOut(root);
}

}  // namespace platform::ui
