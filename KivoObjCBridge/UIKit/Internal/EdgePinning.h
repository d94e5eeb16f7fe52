#pragma once

#include <memory>

#import "KivoObjCBridge/UIKit/UIView.h"
#include "Platform/UI/Views/LayoutAttribute.h"
#include "Platform/UI/Views/View.h"

namespace kivo::objc {

// Shows a toolkit view (a format's own view) inside `host`: adds it as a subview and makes its
// top, leading, trailing and bottom edges equal to the host's, activated together at `priority`
// (below required where the inner view has a size of its own that must win). Main thread only.
void embedPinnedToEdges(UIView* host, const std::shared_ptr<platform::ui::View>& inner,
                        double priority = platform::ui::LayoutPriority::required);

}  // namespace kivo::objc
