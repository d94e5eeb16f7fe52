#import "KivoObjCBridge/KivoObjCLightPopupConfiguration.h"

#include <initializer_list>

#import "KivoObjCBridge/Base/Internal/TextConversion.h"
#import "KivoObjCBridge/Internal/LightPopupConfigurationConversion.h"
#import "KivoObjCBridge/UIKit/Internal/UIColorInternal.h"
#import "KivoObjCBridge/UIKit/UIColor.h"

namespace {

// Retains `value` in place of what `field` held; nil keeps the old value (no property is nil).
template <class T>
void store(T*& field, T* value, bool copy = false) {
  if (value == nil) return;
  T* kept = copy ? [value copy] : [value retain];
  [field release];
  field = kept;
}

}  // namespace

@implementation KivoObjCLightPopupConfiguration

@synthesize backgroundColor = _backgroundColor;
@synthesize cardViewBackgroundColor = _cardViewBackgroundColor;
@synthesize adMarkLabelTextColor = _adMarkLabelTextColor;
@synthesize adMarkLabelBackgroundColor = _adMarkLabelBackgroundColor;
@synthesize closeButtonText = _closeButtonText;
@synthesize closeButtonTextColor = _closeButtonTextColor;
@synthesize titleTextColor = _titleTextColor;
@synthesize bodyTextColor = _bodyTextColor;
@synthesize ctaButtonTextColor = _ctaButtonTextColor;
@synthesize ctaButtonBackgroundColor = _ctaButtonBackgroundColor;

- (instancetype)init {
  self = [super init];
  if (self != nil) {
    _backgroundColor = [UIColor.clearColor retain];
    _cardViewBackgroundColor = [UIColor.systemGroupedBackgroundColor retain];
    _adMarkLabelTextColor = [UIColor.labelColor retain];
    _adMarkLabelBackgroundColor = [[UIColor.secondarySystemBackgroundColor colorWithAlphaComponent:0.32] retain];
    _closeButtonText = [@"Close" copy];
    _closeButtonTextColor = [UIColor.labelColor retain];
    _titleTextColor = [UIColor.labelColor retain];
    _bodyTextColor = [UIColor.labelColor retain];
    _ctaButtonTextColor = [UIColor.whiteColor retain];
    _ctaButtonBackgroundColor = [UIColor.systemRedColor retain];
  }
  return self;
}

- (void)dealloc {
  for (id value :
       std::initializer_list<id>{_backgroundColor, _cardViewBackgroundColor, _adMarkLabelTextColor,
                                 _adMarkLabelBackgroundColor, _closeButtonText, _closeButtonTextColor, _titleTextColor,
                                 _bodyTextColor, _ctaButtonTextColor, _ctaButtonBackgroundColor}) {
    [value release];
  }
  [super dealloc];
}

- (void)setBackgroundColor:(UIColor*)color {
  store(_backgroundColor, color);
}

- (void)setCardViewBackgroundColor:(UIColor*)color {
  store(_cardViewBackgroundColor, color);
}

- (void)setAdMarkLabelTextColor:(UIColor*)color {
  store(_adMarkLabelTextColor, color);
}

- (void)setAdMarkLabelBackgroundColor:(UIColor*)color {
  store(_adMarkLabelBackgroundColor, color);
}

- (void)setCloseButtonText:(NSString*)text {
  store(_closeButtonText, text, true);
}

- (void)setCloseButtonTextColor:(UIColor*)color {
  store(_closeButtonTextColor, color);
}

- (void)setTitleTextColor:(UIColor*)color {
  store(_titleTextColor, color);
}

- (void)setBodyTextColor:(UIColor*)color {
  store(_bodyTextColor, color);
}

- (void)setCtaButtonTextColor:(UIColor*)color {
  store(_ctaButtonTextColor, color);
}

- (void)setCtaButtonBackgroundColor:(UIColor*)color {
  store(_ctaButtonBackgroundColor, color);
}

@end

namespace kivo::objc {

std::shared_ptr<KivoLightPopupConfiguration> makeLightPopupConfiguration(
    KivoObjCLightPopupConfiguration* configuration) {
  auto made = std::make_shared<KivoLightPopupConfiguration>();
  if (configuration == nil) return made;
  const auto copy = [](UIColor* color, platform::ui::Color& into) {
    if (const auto cxx = cxxColorOf(color)) into = *cxx;
  };
  copy(configuration.backgroundColor, made->backgroundColor);
  copy(configuration.cardViewBackgroundColor, made->cardViewBackgroundColor);
  copy(configuration.adMarkLabelTextColor, made->adMarkLabelTextColor);
  copy(configuration.adMarkLabelBackgroundColor, made->adMarkLabelBackgroundColor);
  made->closeButtonText = makeStdString(configuration.closeButtonText);
  copy(configuration.closeButtonTextColor, made->closeButtonTextColor);
  copy(configuration.titleTextColor, made->titleTextColor);
  copy(configuration.bodyTextColor, made->bodyTextColor);
  copy(configuration.ctaButtonTextColor, made->ctaButtonTextColor);
  copy(configuration.ctaButtonBackgroundColor, made->ctaButtonBackgroundColor);
  return made;
}

}  // namespace kivo::objc
