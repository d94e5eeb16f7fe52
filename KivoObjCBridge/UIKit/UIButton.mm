#import "KivoObjCBridge/UIKit/UIButton.h"

#include <optional>

#import "KivoObjCBridge/Base/Internal/TextConversion.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#include "Platform/UI/Controls/Button.h"

namespace {

std::optional<platform::ui::ControlState> makeControlState(UIControlState state) {
  switch (state) {
    case UIControlStateNormal:
      return platform::ui::ControlState::normal;
    case UIControlStateHighlighted:
      return platform::ui::ControlState::highlighted;
    case UIControlStateDisabled:
      return platform::ui::ControlState::disabled;
    case UIControlStateSelected:
      return platform::ui::ControlState::selected;
  }
  return std::nullopt;
}

}  // namespace

@implementation UIButton

+ (std::shared_ptr<platform::ui::View>)kivo_makeCxxViewWithFrame:(const platform::ui::Rect&)frame {
  return std::make_shared<platform::ui::Button>(frame);
}

- (void)setTitle:(NSString*)title forState:(UIControlState)state {
  if (const auto cxxState = makeControlState(state)) {
    kivo::objc::cxxViewAs<platform::ui::Button>(self).setTitle(kivo::objc::makeOptionalStdString(title), *cxxState);
  }
}

- (NSString*)titleForState:(UIControlState)state {
  const auto cxxState = makeControlState(state);
  if (!cxxState) return nil;
  return kivo::objc::makeNSStringOrNil(kivo::objc::cxxViewAs<platform::ui::Button>(self).title(*cxxState));
}

@end
