#pragma once

#include "Platform/AdServing/Native/AdChoicesPosition.h"
#include "Platform/AdServing/Native/AdLoaderOptions.h"

namespace platform::adserving {

// How the native ad views of a loader's ads look.
class NativeAdViewAdOptions final : public AdLoaderOptions {
 public:
  AdChoicesPosition preferredAdChoicesPosition = AdChoicesPosition::topRightCorner;
};

}  // namespace platform::adserving
