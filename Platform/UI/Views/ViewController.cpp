#include "Platform/UI/Views/ViewController.h"

#include <algorithm>

#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/UI/Views/DebugName.h"
#include "Platform/UI/Views/MainThread.h"
#include "Platform/UI/Views/TransitionRunner.h"
#include "Platform/UI/Views/UILog.h"
#include "Platform/UI/Views/Window.h"

namespace platform::ui {

ViewController::ViewController() = default;

ViewController::~ViewController() = default;

std::shared_ptr<View> ViewController::view() {
  assertMainThread();
  if (!view_) {
    loadView();
    if (!view_) view_ = std::make_shared<View>();
    viewDidLoad();
  }
  return view_;
}

void ViewController::loadView() { view_ = std::make_shared<View>(); }

void ViewController::present(const std::shared_ptr<ViewController>& controller, bool animated,
                             std::function<void()> completion) {
  assertMainThread();
  if (!controller) return;
  if (presented_) {
    uiLog("Warning: Attempt to present " + controller->debugName() + " on " + debugName() +
          " which is already presenting " + presented_->debugName());
    return;
  }
  if (controller.get() == this || controller->presentingViewController()) {
    uiLog("Warning: Attempt to present " + controller->debugName() + " on " + debugName() +
          " which is already presented");
    return;
  }
  auto window = view()->window();
  if (!window) {
    uiLog("Warning: Attempt to present " + controller->debugName() + " on " + debugName() +
          " whose view is not in the window hierarchy");
    return;
  }
  presented_ = controller;
  controller->presenting_ = weak_from_this();
  controller->beingPresented_ = true;
  auto presentedView = controller->view();
  presentedView->setTranslatesAutoresizingMaskIntoConstraints(true);
  presentedView->setFrame(window->bounds());
  window->addSubview(presentedView);
  runAfterTransition(animated ? window->transitionDuration() : 0,
                     [weak = std::weak_ptr<ViewController>(controller), completion = std::move(completion)] {
                       if (auto presentedController = weak.lock()) {
                         presentedController->beingPresented_ = false;
                         if (presentedController->presentationStyle_ == ModalPresentationStyle::fullScreen &&
                             !presentedController->beingDismissed_) {
                           presentedController->coverPresenter();
                         }
                       }
                       if (completion) completion();
                     });
}

void ViewController::dismiss(bool animated, std::function<void()> completion) {
  assertMainThread();
  if (presented_) return dismissPresented(animated, std::move(completion));
  if (auto presenter = presentingViewController()) return presenter->dismissPresented(animated, std::move(completion));
  if (completion) MainQueue::async(std::move(completion));
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion) {
  auto first = presented_;
  if (first->beingDismissed_) return;
  std::vector<std::shared_ptr<ViewController>> chain;
  for (auto controller = first; controller; controller = controller->presented_) chain.push_back(controller);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    (*it)->beingDismissed_ = true;
    (*it)->uncoverPresenter();
  }
  auto window = first->view_ ? first->view_->window() : nullptr;
  runAfterTransition(animated && window ? window->transitionDuration() : 0,
                     [weak = weak_from_this(), chain = std::move(chain), animated, completion = std::move(completion)] {
                       for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                         auto& controller = *it;
                         if (controller->view_) controller->view_->removeFromSuperview();
                         controller->presented_.reset();
                         controller->presenting_.reset();
                       }
                       if (auto self = weak.lock(); self && self->presented_ == chain.front()) self->presented_.reset();
                       // Told once the whole chain is off the screen, so that a controller may be
                       // presented again from there.
                       for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                         (*it)->viewDidDisappear(animated);
                         (*it)->beingDismissed_ = false;
                       }
                       if (completion) completion();
                     });
}

void ViewController::coverPresenter() {
  auto presenter = presentingViewController();
  auto window = view_ ? view_->window() : nullptr;
  if (!presenter || !window || !presenter->view_) return;
  auto top = presenter->view_;
  while (top->superview() && top->superview() != window) top = top->superview();
  if (top->superview() != window) return;
  const auto& siblings = window->subviews();
  coveredIndex_ = std::size_t(std::find(siblings.begin(), siblings.end(), top) - siblings.begin());
  covered_ = top;
  top->removeFromSuperview();
}

void ViewController::uncoverPresenter() {
  if (!covered_) return;
  auto window = view_ ? view_->window() : nullptr;
  if (window) window->insertSubview(covered_, coveredIndex_);
  covered_.reset();
}

std::string ViewController::debugName() const { return debugNameOf(typeid(*this), this); }

}  // namespace platform::ui
