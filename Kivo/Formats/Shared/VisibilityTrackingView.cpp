#include "Kivo/Formats/Shared/VisibilityTrackingView.h"

namespace kivo {

void VisibilityTrackingView::didMoveToWindow() {
  View::didMoveToWindow();
  visibilityMayHaveChanged(VisibilityChange::viewTree);
}

void VisibilityTrackingView::didMoveToSuperview() {
  View::didMoveToSuperview();
  visibilityMayHaveChanged(VisibilityChange::viewTree);
}

void VisibilityTrackingView::didSetHidden() {
  View::didSetHidden();
  visibilityMayHaveChanged(VisibilityChange::viewTree);
}

void VisibilityTrackingView::layoutSubviews() {
  View::layoutSubviews();
  visibilityMayHaveChanged(VisibilityChange::layout);
}

}  // namespace kivo
