#pragma once

#include <memory>

#import "KivoObjCBridge/UIKit/NSLayoutConstraint.h"
#include "Platform/UI/Views/LayoutConstraint.h"

@interface NSLayoutConstraint (KivoInternal)
- (instancetype)kivo_initWithCxxConstraint:(std::shared_ptr<platform::ui::LayoutConstraint>)constraint;
// Null for one not made by an anchor.
- (std::shared_ptr<platform::ui::LayoutConstraint>)kivo_cxxConstraint;
@end

namespace kivo::objc {

// A face of `constraint`; autoreleased.
NSLayoutConstraint* makeObjCConstraint(std::shared_ptr<platform::ui::LayoutConstraint> constraint);
// The toolkit constraint behind `constraint`; null for nil or for one not made by an anchor.
std::shared_ptr<platform::ui::LayoutConstraint> cxxConstraintOf(NSLayoutConstraint* constraint);

}  // namespace kivo::objc
