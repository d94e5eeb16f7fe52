#import "KivoObjCBridge/UIKit/Internal/ViewBacking.h"

#include <cassert>

#import "KivoObjCBridge/UIKit/UIView.h"

namespace kivo::objc {

ViewBacking::ViewBacking(UIView* face, std::shared_ptr<platform::ui::View> view) : face_(face), view_(std::move(view)) {
  assert(view_ && view_->peer() == nullptr && "a view has one face");
  view_->setPeer(this);
}

ViewBacking::~ViewBacking() {
  assert(!faceHeld_ && "a face is freed only outside a tree");
  view_->setPeer(nullptr);
}

ViewBacking* ViewBacking::of(const platform::ui::View& view) { return dynamic_cast<ViewBacking*>(view.peer()); }

void ViewBacking::viewDidMoveToWindow(platform::ui::View&) {
  UIView* face = [face_ retain];
  @autoreleasepool {
    [face didMoveToWindow];
  }
  [face release];
}

void ViewBacking::viewDidMoveToSuperview(platform::ui::View&) {
  // Held through the hook: a face leaving its tree may have no other owner.
  UIView* face = [face_ retain];
  @autoreleasepool {
    [face didMoveToSuperview];
  }
  holdFaceWhileInTree();
  [face release];
}

void ViewBacking::viewLostSuperview(platform::ui::View&) { holdFaceWhileInTree(); }

void ViewBacking::holdFaceWhileInTree() {
  const bool inTree = view_->superview() != nullptr;
  if (inTree == faceHeld_) return;
  faceHeld_ = inTree;
  if (inTree) {
    [face_ retain];
  } else {
    [face_ release];
  }
}

}  // namespace kivo::objc
