#include "Platform/UI/Views/Window.h"

#include "Platform/Base/BindWeak.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/UI/Views/MainThread.h"
#include "Platform/UI/Views/ViewController.h"

namespace platform::ui {
namespace {

// The one process-wide piece of UI state besides appearance: which window the application shows.
std::weak_ptr<Window>& keyWindowSlot() {
  static std::weak_ptr<Window> slot;
  return slot;
}

}  // namespace

Window::Window(const Rect& frame) : View(frame) {}

Window::~Window() = default;

std::shared_ptr<Window> Window::window() const {
  return std::static_pointer_cast<Window>(std::const_pointer_cast<View>(shared_from_this()));
}

void Window::setFrame(const Rect& frame) {
  View::setFrame(frame);
  // The root controller's view and everything presented over it fill the window.
  for (auto controller = rootViewController_; controller; controller = controller->presentedViewController()) {
    if (controller->isViewLoaded()) controller->view()->setFrame(bounds());
  }
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  assertMainThread();
  if (controller == rootViewController_) return;
  if (rootViewController_ && rootViewController_->isViewLoaded()) rootViewController_->view()->removeFromSuperview();
  rootViewController_ = std::move(controller);
  if (!rootViewController_) return;
  auto rootView = rootViewController_->view();
  rootView->setFrame(bounds());
  rootView->setTranslatesAutoresizingMaskIntoConstraints(true);
  insertSubview(rootView, 0);
}

void Window::setWindowSafeAreaInsets(const EdgeInsets& insets) {
  windowSafeAreaInsets_ = insets;
  setNeedsLayout();
}

void Window::makeKeyAndVisible() {
  assertMainThread();
  setHidden(false);
  keyWindowSlot() = std::static_pointer_cast<Window>(shared_from_this());
}

bool Window::isKeyWindow() const { return keyWindowSlot().lock().get() == this; }

std::shared_ptr<Window> Window::keyWindow() { return keyWindowSlot().lock(); }

bool Window::tap(const Point& point) {
  assertMainThread();
  layoutIfNeeded();
  for (auto view = hitTest(point); view; view = view->superview()) {
    if (view->handleTap(convertPoint(point, nullptr) - view->convertPoint(Point{}, nullptr))) return true;
  }
  return false;
}

void Window::scheduleLayout() {
  if (layoutScheduled_) return;
  layoutScheduled_ = true;
  MainQueue::async(bindWeak(this, [](Window& self) {
    self.layoutScheduled_ = false;
    self.layoutIfNeeded();
  }));
}

}  // namespace platform::ui
