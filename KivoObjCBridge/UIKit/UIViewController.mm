#import "KivoObjCBridge/UIKit/UIViewController.h"

#import "KivoObjCBridge/UIKit/Internal/UIViewControllerInternal.h"
#import "KivoObjCBridge/UIKit/Internal/ViewLookup.h"

namespace {

using Backing = std::shared_ptr<platform::ui::ViewController>;

}  // namespace

@implementation UIViewController

- (instancetype)init {
  self = [super init];
  if (self != nil) _backing = new Backing(std::make_shared<platform::ui::ViewController>());
  return self;
}

- (const Backing&)kivo_cxxViewController {
  return *static_cast<Backing*>(_backing);
}

- (UIView*)view {
  return kivo::objc::objcViewOf([self kivo_cxxViewController]->view());
}

- (void)dealloc {
  delete static_cast<Backing*>(_backing);
  [super dealloc];
}

@end

namespace kivo::objc {

std::shared_ptr<platform::ui::ViewController> cxxViewControllerOf(UIViewController* controller) {
  return controller != nil ? [controller kivo_cxxViewController] : nullptr;
}

}  // namespace kivo::objc
