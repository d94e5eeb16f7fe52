#import "KivoObjCBridge/UIKit/UIColor.h"

#include <functional>

#import "KivoObjCBridge/UIKit/Internal/UIColorInternal.h"

using platform::ui::Color;

@interface UIColor (KivoInternal)
- (const Color&)kivo_color;
@end

@implementation UIColor

+ (UIColor*)colorWithRed:(CGFloat)red green:(CGFloat)green blue:(CGFloat)blue alpha:(CGFloat)alpha {
  return [[[UIColor alloc] initWithRed:red green:green blue:blue alpha:alpha] autorelease];
}

- (instancetype)initWithRed:(CGFloat)red green:(CGFloat)green blue:(CGFloat)blue alpha:(CGFloat)alpha {
  self = [super init];
  if (self != nil) _backing = new Color(red, green, blue, alpha);
  return self;
}

- (instancetype)init {
  return [self initWithRed:0 green:0 blue:0 alpha:0];
}

- (void)dealloc {
  delete static_cast<Color*>(_backing);
  [super dealloc];
}

- (const Color&)kivo_color {
  return *static_cast<Color*>(_backing);
}

+ (UIColor*)clearColor {
  return kivo::objc::makeUIColor(Color::clear());
}

+ (UIColor*)whiteColor {
  return kivo::objc::makeUIColor(Color::white());
}

+ (UIColor*)labelColor {
  return kivo::objc::makeUIColor(Color::label());
}

+ (UIColor*)systemRedColor {
  return kivo::objc::makeUIColor(Color::systemRed());
}

+ (UIColor*)systemGroupedBackgroundColor {
  return kivo::objc::makeUIColor(Color::systemGroupedBackground());
}

+ (UIColor*)secondarySystemBackgroundColor {
  return kivo::objc::makeUIColor(Color::secondarySystemBackground());
}

- (UIColor*)colorWithAlphaComponent:(CGFloat)alpha {
  return kivo::objc::makeUIColor([self kivo_color].withAlphaComponent(alpha));
}

- (BOOL)getRed:(CGFloat*)red green:(CGFloat*)green blue:(CGFloat*)blue alpha:(CGFloat*)alpha {
  const Color& color = [self kivo_color];
  if (red != nullptr) *red = color.red();
  if (green != nullptr) *green = color.green();
  if (blue != nullptr) *blue = color.blue();
  if (alpha != nullptr) *alpha = color.alpha();
  return YES;
}

- (BOOL)isEqual:(id)other {
  if (other == self) return YES;
  if (![other isKindOfClass:[UIColor class]]) return NO;
  return [self kivo_color] == [(UIColor*)other kivo_color] ? YES : NO;
}

- (NSUInteger)hash {
  const Color& color = [self kivo_color];
  std::size_t hash = 0;
  for (double component : {color.red(), color.green(), color.blue(), color.alpha()}) {
    hash = hash * 31 + std::hash<double>{}(component);
  }
  return hash;
}

- (NSString*)description {
  const Color& color = [self kivo_color];
  return [NSString stringWithFormat:@"UIColor(red %g, green %g, blue %g, alpha %g)", color.red(), color.green(),
                                    color.blue(), color.alpha()];
}

@end

namespace kivo::objc {

UIColor* makeUIColor(const Color& color) {
  return [UIColor colorWithRed:color.red() green:color.green() blue:color.blue() alpha:color.alpha()];
}

std::optional<Color> cxxColorOf(UIColor* color) {
  if (color == nil) return std::nullopt;
  return [color kivo_color];
}

}  // namespace kivo::objc
