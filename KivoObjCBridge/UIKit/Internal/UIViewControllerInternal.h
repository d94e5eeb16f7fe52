#pragma once

#include <memory>

#import "KivoObjCBridge/UIKit/UIViewController.h"
#include "Platform/UI/Views/ViewController.h"

@interface UIViewController (KivoInternal)
- (const std::shared_ptr<platform::ui::ViewController>&)kivo_cxxViewController;
@end

namespace kivo::objc {

// The toolkit controller behind `controller` (the one a full-screen ad is presented from); null
// for nil.
std::shared_ptr<platform::ui::ViewController> cxxViewControllerOf(UIViewController* controller);

}  // namespace kivo::objc
