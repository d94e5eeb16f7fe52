#pragma once

#include <memory>
#include <utility>

#include "Kivo/Core/Internal/KivoServiceProtocol.h"
#include "Kivo/Formats/Native/KivoAdNativeView.h"

namespace kivo {

// The SDK's side of KivoAdNativeView: a view over any core service, and its native ad view.
struct KivoAdNativeViewInternal {
  static std::shared_ptr<KivoAdNativeView> make(KivoAdUnit unit, bool autoLoad,
                                                std::shared_ptr<KivoServiceProtocol> kivoService) {
    std::shared_ptr<KivoAdNativeView> view(new KivoAdNativeView(std::move(unit), autoLoad, std::move(kivoService)));
    view->startUnitSetUp();
    return view;
  }

  static const std::shared_ptr<platform::adserving::NativeAdView>& gadNativeAdView(const KivoAdNativeView& view) {
    return view.gadNativeAdView_;
  }
};

}  // namespace kivo
