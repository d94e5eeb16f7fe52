#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Foundation/Result.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Views/ViewController.h"

namespace platform::adserving {

// A screen the SDK puts over the app: a full-screen ad, or the page a banner's click opens. A tap on
// its content is the user's click; its close button is the user's way out.
class AdScreenController : public ui::ViewController {
 public:
  explicit AdScreenController(std::string title);

  // The controller a screen goes up over: `root`, or without one the key window's topmost. An
  // invalid-argument error when there is none, it is not in a window or it already presents
  // something; an already-used error when what it presents is another of the SDK's screens.
  static Result<std::shared_ptr<ui::ViewController>> presenterFor(const std::shared_ptr<ui::ViewController>& root);

  void loadView() override;

  const std::string& title() const { return title_; }
  std::shared_ptr<ui::Button> closeButton() const { return closeButton_; }

  std::function<void()> onContentTap;
  std::function<void()> onClose;

 private:
  std::string title_;
  std::shared_ptr<ui::Button> closeButton_;
};

}  // namespace platform::adserving
