#import "examples/objc-demo/DemoAppScreen.h"

#import "KivoObjCBridge/UIKit/Internal/UIViewControllerInternal.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#include "Platform/UI/Views/Window.h"

namespace demo {

DemoAppScreen::~DemoAppScreen() {
  [rootController_ release];
  [window_ release];
}

FormatStage::Screen DemoAppScreen::show() {
  if (window_ == nil) {
    const platform::ui::Size size = FormatStage::kScreenSize;
    window_ = [[UIWindow alloc] initWithFrame:CGRectMake(0, 0, size.width, size.height)];
    rootController_ = [[UIViewController alloc] init];
    window_.rootViewController = rootController_;
  }
  [window_ makeKeyAndVisible];
  return {kivo::objc::cxxViewOf<platform::ui::Window>(window_), kivo::objc::cxxViewControllerOf(rootController_)};
}

}  // namespace demo
