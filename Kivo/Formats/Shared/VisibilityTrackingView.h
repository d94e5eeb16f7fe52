#pragma once

#include "Platform/UI/Views/View.h"

namespace kivo {

// A view whose ad follows whether it can be seen: moving to a window or a superview and setting its
// hidden flag reach one hook, after the toolkit's own handling.
class VisibilityTrackingView : public platform::ui::View {
 public:
  void didMoveToWindow() override;
  void didMoveToSuperview() override;
  void didSetHidden() override;

 protected:
  virtual void visibilityMayHaveChanged() = 0;
};

}  // namespace kivo
