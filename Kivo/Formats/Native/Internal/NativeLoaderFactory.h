#pragma once

#include "Kivo/Formats/Native/CommonAdNativeView.h"

namespace kivo {

// The native views' loader factory: a new KivoAdNativeLoader for each synced unit.
CommonAdNativeView::NativeLoaderFactory nativeLoaderFactory();

}  // namespace kivo
