#pragma once

#include <memory>

#import "KivoObjCBridge/UIKit/UIView.h"
#include "Platform/UI/Views/View.h"

namespace kivo::objc {

// The face of `view`: the one it has, or a new one of the class that shows its type (UIWindow,
// UIButton, UILabel, UIImageView, else UIView), which lives while the view is in a tree or while
// someone holds it. nil for null. Main thread only; the caller has an autorelease pool.
UIView* objcViewOf(const std::shared_ptr<platform::ui::View>& view);

}  // namespace kivo::objc
