#pragma once

#import "KivoObjCBridge/UIKit/UIKit.h"
#include "examples/demo/FormatStage.h"

namespace demo {

// The Objective-C host's key window, phone-sized, with its root view controller: the ads are shown
// over it and the views placed in its view. Made on the first show(), main thread.
class DemoAppScreen {
 public:
  DemoAppScreen() = default;
  ~DemoAppScreen();
  DemoAppScreen(const DemoAppScreen&) = delete;
  DemoAppScreen& operator=(const DemoAppScreen&) = delete;

  // Makes the window key and visible; the toolkit's own window and controller behind it, for the
  // demo's stage (its taps and pictures).
  FormatStage::Screen show();

  UIWindow* window() const { return window_; }
  UIViewController* rootController() const { return rootController_; }

 private:
  UIWindow* window_ = nil;
  UIViewController* rootController_ = nil;
};

}  // namespace demo
