#import "KivoObjCBridge/UIKit/NSLayoutAnchor.h"

#include <type_traits>

#import "KivoObjCBridge/UIKit/Internal/NSLayoutAnchorInternal.h"
#import "KivoObjCBridge/UIKit/Internal/NSLayoutConstraintInternal.h"

using kivo::objc::AnyLayoutAnchor;

@interface NSLayoutAnchor (KivoInternal)
- (instancetype)kivo_initWithAnchor:(AnyLayoutAnchor)anchor;
- (AnyLayoutAnchor*)kivo_anchor;
@end

namespace {

// Null for nil, and for an anchor made by -init rather than by a view.
AnyLayoutAnchor* backingOf(NSLayoutAnchor* anchor) { return anchor != nil ? [anchor kivo_anchor] : nullptr; }

}  // namespace

@implementation NSLayoutAnchor

- (instancetype)kivo_initWithAnchor:(AnyLayoutAnchor)anchor {
  self = [super init];
  if (self != nil) _backing = new AnyLayoutAnchor(std::move(anchor));
  return self;
}

- (AnyLayoutAnchor*)kivo_anchor {
  return static_cast<AnyLayoutAnchor*>(_backing);
}

- (NSLayoutConstraint*)constraintEqualToAnchor:(NSLayoutAnchor*)anchor {
  return [self constraintEqualToAnchor:anchor constant:0];
}

- (NSLayoutConstraint*)constraintEqualToAnchor:(NSLayoutAnchor*)anchor constant:(CGFloat)constant {
  AnyLayoutAnchor* mine = backingOf(self);
  AnyLayoutAnchor* theirs = backingOf(anchor);
  if (mine == nullptr || theirs == nullptr) return nil;
  auto made = std::visit(
      [constant](const auto& first, const auto& second) -> std::shared_ptr<platform::ui::LayoutConstraint> {
        if constexpr (std::is_same_v<decltype(first), decltype(second)>) {
          return first.constraintEqualTo(second, constant);
        } else {
          return nullptr;
        }
      },
      *mine, *theirs);
  return made ? kivo::objc::makeObjCConstraint(std::move(made)) : nil;
}

- (void)dealloc {
  delete static_cast<AnyLayoutAnchor*>(_backing);
  [super dealloc];
}

@end

@implementation NSLayoutXAxisAnchor
@end

@implementation NSLayoutYAxisAnchor
@end

@implementation NSLayoutDimension

- (NSLayoutConstraint*)constraintEqualToConstant:(CGFloat)constant {
  auto* dimension = std::get_if<platform::ui::DimensionAnchor>(backingOf(self));
  return dimension != nullptr ? kivo::objc::makeObjCConstraint(dimension->constraintEqualToConstant(constant)) : nil;
}

@end

namespace kivo::objc {

NSLayoutXAxisAnchor* makeObjCAnchor(const platform::ui::XAxisAnchor& anchor) {
  return [[[NSLayoutXAxisAnchor alloc] kivo_initWithAnchor:anchor] autorelease];
}

NSLayoutYAxisAnchor* makeObjCAnchor(const platform::ui::YAxisAnchor& anchor) {
  return [[[NSLayoutYAxisAnchor alloc] kivo_initWithAnchor:anchor] autorelease];
}

NSLayoutDimension* makeObjCAnchor(const platform::ui::DimensionAnchor& anchor) {
  return [[[NSLayoutDimension alloc] kivo_initWithAnchor:anchor] autorelease];
}

}  // namespace kivo::objc
