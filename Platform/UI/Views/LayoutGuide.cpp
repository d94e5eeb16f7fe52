/*
 * Gives a view's safe area a name and a rectangle, with a fallback for each once the weakly held
 * view is gone.
 */
#include "Platform/UI/Views/LayoutGuide.h"

#include "Platform/UI/Views/View.h"

namespace platform::ui {

std::string LayoutGuide::debugName() const {
  auto owner = owningView();
  return (owner ? owner->debugName() : std::string("(gone)")) + ".safeAreaLayoutGuide";
}

Rect LayoutGuide::layoutFrame() const {
  auto owner = owningView();
  if (!owner) return {};
  return owner->bounds().insetBy(owner->safeAreaInsets());
}

}  // namespace platform::ui
