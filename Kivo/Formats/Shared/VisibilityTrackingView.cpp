#include "Kivo/Formats/Shared/VisibilityTrackingView.h"

namespace kivo {

void VisibilityTrackingView::didMoveToWindow() {
  View::didMoveToWindow();
  visibilityMayHaveChanged();
}

void VisibilityTrackingView::didMoveToSuperview() {
  View::didMoveToSuperview();
  visibilityMayHaveChanged();
}

void VisibilityTrackingView::didSetHidden() {
  View::didSetHidden();
  visibilityMayHaveChanged();
}

}  // namespace kivo
