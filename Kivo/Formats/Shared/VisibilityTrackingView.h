#pragma once

#include "Platform/UI/Views/View.h"

namespace kivo {

// A view whose ad follows whether it can be seen: every change that may show or hide it reaches
// one hook, after the toolkit's own handling.
class VisibilityTrackingView : public platform::ui::View {
 public:
  void didMoveToWindow() override;
  void didMoveToSuperview() override;
  void didSetHidden() override;
  void layoutSubviews() override;

 protected:
  enum class VisibilityChange {
    viewTree,  // its window, superview or hidden flag changed
    layout,    // laid out: its place in the window is known only now (scrolled away, or sized at last)
  };
  virtual void visibilityMayHaveChanged(VisibilityChange change) = 0;
};

}  // namespace kivo
