#import "KivoObjCBridge/UIKit/UIWindow.h"

#import "KivoObjCBridge/UIKit/Internal/UIViewControllerInternal.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#import "KivoObjCBridge/UIKit/UIViewController.h"
#include "Platform/UI/Views/Window.h"

@implementation UIWindow

+ (std::shared_ptr<platform::ui::View>)kivo_makeCxxViewWithFrame:(const platform::ui::Rect&)frame {
  return std::make_shared<platform::ui::Window>(frame);
}

- (UIViewController*)rootViewController {
  return _rootViewController;
}

- (void)setRootViewController:(UIViewController*)rootViewController {
  [rootViewController retain];
  [_rootViewController release];
  _rootViewController = rootViewController;
  kivo::objc::cxxViewAs<platform::ui::Window>(self).setRootViewController(
      kivo::objc::cxxViewControllerOf(rootViewController));
}

- (void)makeKeyAndVisible {
  kivo::objc::cxxViewAs<platform::ui::Window>(self).makeKeyAndVisible();
}

- (void)dealloc {
  [_rootViewController release];
  [super dealloc];
}

@end
