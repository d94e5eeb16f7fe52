#pragma once

#include <memory>

#include "Platform/UI/Views/View.h"

namespace platform::ui {

class ViewController;

// The root of a view tree on screen. Its own coordinates are window coordinates. Laying out is
// posted to the main queue whenever something in the tree changes.
class Window : public View {
 public:
  explicit Window(const Rect& frame);
  ~Window() override;

  std::shared_ptr<Window> window() const override;
  void setFrame(const Rect& frame) override;

  std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
  // Shows the controller's view filling the window, in place of the previous root's.
  void setRootViewController(std::shared_ptr<ViewController> controller);

  // The insets of the screen's unsafe edges (notch, home indicator); views read their share.
  EdgeInsets windowSafeAreaInsets() const { return windowSafeAreaInsets_; }
  void setWindowSafeAreaInsets(const EdgeInsets& insets);

  // The key window is the one the application shows; null when there is none.
  void makeKeyAndVisible();
  bool isKeyWindow() const;
  static std::shared_ptr<Window> keyWindow();

  // How long an animated presentation or dismissal takes; 0 (the default) completes on the next
  // main-queue turn.
  double transitionDuration() const { return transitionDuration_; }
  void setTransitionDuration(double seconds) { transitionDuration_ = seconds; }

  // A tap at a point in window coordinates: the deepest visible interactive view under it, or the
  // nearest ancestor that takes taps (a button's touch-up-inside, a tap handler), gets it.
  // False when nothing took it.
  bool tap(const Point& point);

  // Called by the tree when it changed: one layout pass is posted.
  void scheduleLayout();

 private:
  std::shared_ptr<ViewController> rootViewController_;
  EdgeInsets windowSafeAreaInsets_;
  double transitionDuration_ = 0;
  bool layoutScheduled_ = false;
};

}  // namespace platform::ui
