#pragma once

#include <memory>

#include "Kivo/Formats/Native/AdNativeLoadable.h"
#include "Kivo/Formats/Native/CommonAdNativeView.h"
#include "Kivo/Formats/Shared/Internal/AdViewDriver.h"

namespace kivo {

// The SDK's side of CommonAdNativeView: its driver.
struct CommonAdNativeViewInternal {
  static AdViewDriver<std::shared_ptr<AdNativeLoadable>>& driver(const CommonAdNativeView& view) {
    return *view.driver_;
  }
};

}  // namespace kivo
