#import "KivoObjCBridge/UIKit/NSLayoutConstraint.h"

#include <vector>

#import "KivoObjCBridge/UIKit/Internal/NSLayoutConstraintInternal.h"

namespace {

using Backing = std::shared_ptr<platform::ui::LayoutConstraint>;

}  // namespace

@implementation NSLayoutConstraint

+ (void)activateConstraints:(NSArray<NSLayoutConstraint*>*)constraints {
  std::vector<Backing> made;
  made.reserve([constraints count]);
  for (id constraint in constraints) {
    if (![constraint isKindOfClass:[NSLayoutConstraint class]]) continue;
    if (auto cxx = [constraint kivo_cxxConstraint]) made.push_back(std::move(cxx));
  }
  platform::ui::LayoutConstraint::activate(made);
}

- (instancetype)kivo_initWithCxxConstraint:(Backing)constraint {
  self = [super init];
  if (self != nil) _backing = new Backing(std::move(constraint));
  return self;
}

- (Backing)kivo_cxxConstraint {
  return _backing != nullptr ? *static_cast<Backing*>(_backing) : nullptr;
}

- (BOOL)isActive {
  auto cxx = [self kivo_cxxConstraint];
  return cxx && cxx->isActive() ? YES : NO;
}

- (void)setActive:(BOOL)active {
  if (auto cxx = [self kivo_cxxConstraint]) cxx->setActive(active != NO);
}

- (void)dealloc {
  delete static_cast<Backing*>(_backing);
  [super dealloc];
}

@end

namespace kivo::objc {

NSLayoutConstraint* makeObjCConstraint(std::shared_ptr<platform::ui::LayoutConstraint> constraint) {
  return [[[NSLayoutConstraint alloc] kivo_initWithCxxConstraint:std::move(constraint)] autorelease];
}

std::shared_ptr<platform::ui::LayoutConstraint> cxxConstraintOf(NSLayoutConstraint* constraint) {
  return constraint != nil ? [constraint kivo_cxxConstraint] : nullptr;
}

}  // namespace kivo::objc
