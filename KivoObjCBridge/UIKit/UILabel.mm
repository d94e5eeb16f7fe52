#import "KivoObjCBridge/UIKit/UILabel.h"

#import "KivoObjCBridge/Base/Internal/TextConversion.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#include "Platform/UI/Controls/Label.h"

@implementation UILabel

+ (std::shared_ptr<platform::ui::View>)kivo_makeCxxViewWithFrame:(const platform::ui::Rect&)frame {
  return std::make_shared<platform::ui::Label>(frame);
}

- (NSString*)text {
  const std::string& text = kivo::objc::cxxViewAs<platform::ui::Label>(self).text();
  return text.empty() ? nil : kivo::objc::makeNSString(text);
}

- (void)setText:(NSString*)text {
  kivo::objc::cxxViewAs<platform::ui::Label>(self).setText(kivo::objc::makeStdString(text));
}

@end
