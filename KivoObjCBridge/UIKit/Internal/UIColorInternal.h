#pragma once

#include <optional>

#import "KivoObjCBridge/UIKit/UIColor.h"
#include "Platform/UI/Graphics/Color.h"

namespace kivo::objc {

// Autoreleased.
UIColor* makeUIColor(const platform::ui::Color& color);
// Absent for nil.
std::optional<platform::ui::Color> cxxColorOf(UIColor* color);

}  // namespace kivo::objc
