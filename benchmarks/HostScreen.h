#pragma once

#include <memory>

#include "Platform/UI/Views/ViewController.h"
#include "Platform/UI/Views/Window.h"

namespace bench {

// The host app's screen: a phone-sized key window showing its root controller. Main thread.
class HostScreen {
 public:
  HostScreen();

  platform::ui::Window& window() const { return *window_; }
  const std::shared_ptr<platform::ui::ViewController>& rootController() const { return rootController_; }

  // The user's finger on the close button of the ad's screen over the root controller; false when
  // none is up.
  bool closeAdScreen() const;

 private:
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<platform::ui::ViewController> rootController_;
};

}  // namespace bench
