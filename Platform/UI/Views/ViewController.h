#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/Views/ModalPresentationStyle.h"
#include "Platform/UI/Views/View.h"

namespace platform::ui {

// Owns one screen's view, made on first use. Presents other controllers modally over the whole
// window: a presenting controller holds what it presents, which holds its presenter weakly.
// Presentations and dismissals complete on a later main-queue turn (after the window's
// transition duration when animated). Made with std::make_shared; main thread only.
class ViewController : public std::enable_shared_from_this<ViewController> {
 public:
  ViewController();
  virtual ~ViewController();
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  // Loads the view on first use: loadView(), then viewDidLoad().
  std::shared_ptr<View> view();
  bool isViewLoaded() const { return view_ != nullptr; }
  // Makes the view; the default is a plain view. An override sets it with setView().
  virtual void loadView();
  virtual void viewDidLoad() {}
  // A dismissal has taken this controller's view off the screen, whoever asked for it (this
  // controller, its presenter or one further down); isBeingDismissed() is still true. Before the
  // dismissal's completion.
  virtual void viewDidDisappear(bool /*animated*/) {}
  void setView(std::shared_ptr<View> view) { view_ = std::move(view); }

  ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
  void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }
  ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
  void setModalTransitionStyle(ModalTransitionStyle style) { transitionStyle_ = style; }

  // Refused with one warning line (and no completion) when this controller already presents
  // one, when `controller` is already presented, or when this controller's view is not in a
  // window.
  void present(const std::shared_ptr<ViewController>& controller, bool animated,
               std::function<void()> completion = nullptr);
  // Dismisses what this controller presents, or, when it presents nothing, this controller
  // itself (with everything above it).
  void dismiss(bool animated, std::function<void()> completion = nullptr);

  std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
  std::shared_ptr<ViewController> presentingViewController() const { return presenting_.lock(); }
  bool isBeingPresented() const { return beingPresented_; }
  bool isBeingDismissed() const { return beingDismissed_; }

  std::string debugName() const;

 private:
  void dismissPresented(bool animated, std::function<void()> completion);
  void coverPresenter();
  void uncoverPresenter();

  std::shared_ptr<View> view_;
  ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::fullScreen;
  ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::coverVertical;
  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
  bool beingPresented_ = false;
  bool beingDismissed_ = false;
  // For a full-screen presentation: the window's subview taken out beneath this controller.
  std::shared_ptr<View> covered_;
  std::size_t coveredIndex_ = 0;
};

}  // namespace platform::ui
