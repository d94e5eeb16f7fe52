#pragma once

#import <Foundation/Foundation.h>

#include <memory>

#include "Platform/UI/Views/View.h"
#include "Platform/UI/Views/ViewPeer.h"

@class UIView;

namespace kivo::objc {

// What a UIView holds: its toolkit view, and the peer through which that view reaches the face.
//
// The face owns its backing, and the backing holds the view, so a view lives at least as long as
// its face. The view points at the face without owning it, except while it has a superview: then
// the backing retains the face, so that a tree keeps the faces of its views (and whatever a host's
// subclass keeps in them). That cycle lasts only while the view is in a tree; it ends when the view
// leaves its superview or the superview is freed.
class ViewBacking final : public platform::ui::ViewPeer {
 public:
  // Becomes the view's peer; `view` has none yet.
  ViewBacking(UIView* face, std::shared_ptr<platform::ui::View> view);
  ~ViewBacking();
  ViewBacking(const ViewBacking&) = delete;
  ViewBacking& operator=(const ViewBacking&) = delete;

  // The backing of the face `view` has, or null.
  static ViewBacking* of(const platform::ui::View& view);

  UIView* face() const { return face_; }
  const std::shared_ptr<platform::ui::View>& view() const { return view_; }

  // Each may free the face, and this backing with it, as its last step.
  void viewDidMoveToWindow(platform::ui::View& view) override;
  void viewDidMoveToSuperview(platform::ui::View& view) override;
  void viewLostSuperview(platform::ui::View& view) override;

  // Retains or releases the face to match whether the view has a superview.
  void holdFaceWhileInTree();

 private:
  UIView* face_;
  std::shared_ptr<platform::ui::View> view_;
  bool faceHeld_ = false;
};

}  // namespace kivo::objc
