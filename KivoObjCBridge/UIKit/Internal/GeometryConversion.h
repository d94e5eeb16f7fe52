#pragma once

#import "KivoObjCBridge/UIKit/CGGeometry.h"
#include "Platform/UI/Geometry/Rect.h"

namespace kivo::objc {

inline platform::ui::Rect makeRect(CGRect rect) {
  return platform::ui::Rect{rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
}

inline CGRect makeCGRect(const platform::ui::Rect& rect) {
  return CGRectMake(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

}  // namespace kivo::objc
