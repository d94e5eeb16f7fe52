#import "KivoObjCBridge/UIKit/UIImageView.h"

#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#include "Platform/UI/Controls/ImageView.h"

@implementation UIImageView

+ (std::shared_ptr<platform::ui::View>)kivo_makeCxxViewWithFrame:(const platform::ui::Rect&)frame {
  auto view = std::make_shared<platform::ui::ImageView>();
  view->setFrame(frame);
  return view;
}

@end
