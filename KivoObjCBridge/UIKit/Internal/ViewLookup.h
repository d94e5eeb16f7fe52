#pragma once

#include <memory>

#import "KivoObjCBridge/UIKit/UIView.h"
#include "Platform/UI/Views/View.h"

namespace kivo::objc {

// The face of `view`: the one it has, or a new one of the class that shows its type (UIWindow,
// UIButton, UILabel, UIImageView, else UIView), which lives while the view is in a tree or while
// someone holds it. nil for null. Main thread only; the caller has an autorelease pool.
UIView* objcViewOf(const std::shared_ptr<platform::ui::View>& view);

// The face `view` has now, or nil; never makes one. A closure that holds a face weakly can hold its
// view weakly and find the face through it: a face keeps its view, so while the face lives, so
// does the view, and once the face is gone this answers nil even if the view lives on.
UIView* existingObjcViewOf(const platform::ui::View& view);

}  // namespace kivo::objc
