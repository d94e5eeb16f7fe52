#pragma once

#include <memory>

#import "KivoObjCBridge/UIKit/UIView.h"
#include "Platform/UI/Geometry/Rect.h"
#include "Platform/UI/Views/View.h"

// What the bridge's own classes know of a view.
@interface UIView (KivoInternal)

// The toolkit view a new view of this class is made with; a class of ours that shows another
// toolkit type overrides it.
+ (std::shared_ptr<platform::ui::View>)kivo_makeCxxViewWithFrame:(const platform::ui::Rect&)frame;
// The face of an existing toolkit view that has none yet, of a type this class shows.
- (instancetype)kivo_initWithCxxView:(std::shared_ptr<platform::ui::View>)view;
- (const std::shared_ptr<platform::ui::View>&)kivo_cxxView;

@end

namespace kivo::objc {

// The toolkit view behind `view`; null for nil.
std::shared_ptr<platform::ui::View> cxxViewOf(UIView* view);

// The same, when it is a `T` (a host may pass any view where a label is expected); null otherwise.
template <class T>
std::shared_ptr<T> cxxViewOf(UIView* view) {
  return std::dynamic_pointer_cast<T>(cxxViewOf(view));
}

// The toolkit view of one of our own classes, whose type the class fixes (UILabel: Label).
template <class T>
T& cxxViewAs(UIView* view) {
  return static_cast<T&>(*[view kivo_cxxView]);
}

}  // namespace kivo::objc
