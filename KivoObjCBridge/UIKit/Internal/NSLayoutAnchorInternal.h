#pragma once

#include <variant>

#import "KivoObjCBridge/UIKit/NSLayoutAnchor.h"
#include "Platform/UI/Views/LayoutAnchor.h"

namespace kivo::objc {

using AnyLayoutAnchor =
    std::variant<platform::ui::XAxisAnchor, platform::ui::YAxisAnchor, platform::ui::DimensionAnchor>;

// Faces of the toolkit's anchors, each of its own class; autoreleased.
NSLayoutXAxisAnchor* makeObjCAnchor(const platform::ui::XAxisAnchor& anchor);
NSLayoutYAxisAnchor* makeObjCAnchor(const platform::ui::YAxisAnchor& anchor);
NSLayoutDimension* makeObjCAnchor(const platform::ui::DimensionAnchor& anchor);

}  // namespace kivo::objc
