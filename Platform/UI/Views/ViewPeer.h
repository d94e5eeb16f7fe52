#pragma once

namespace platform::ui {

class View;

// The face a view has in another object model (a language binding), told of the tree changes it
// mirrors. A view keeps a plain pointer to its peer and never owns it: a peer that goes away first
// clears it with View::setPeer(nullptr). Main thread only, like the view.
class ViewPeer {
 public:
  // Each right after the view's own hook of the same name.
  virtual void viewDidMoveToWindow(View& view) = 0;
  virtual void viewDidMoveToSuperview(View& view) = 0;
  // The view's superview is being freed with the view still in it: from now on it has none. No
  // hook runs for this, as none does for a freed window.
  virtual void viewLostSuperview(View& view) = 0;

 protected:
  ~ViewPeer() = default;
};

}  // namespace platform::ui
