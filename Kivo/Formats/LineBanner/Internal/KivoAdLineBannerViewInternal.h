#pragma once

#include <memory>
#include <utility>

#include "Kivo/Core/Internal/KivoServiceProtocol.h"
#include "Kivo/Formats/LineBanner/KivoAdLineBannerView.h"

namespace kivo {

// The SDK's side of KivoAdLineBannerView: a banner over any core service.
struct KivoAdLineBannerViewInternal {
  static std::shared_ptr<KivoAdLineBannerView> make(KivoAdUnit unit, bool autoLoad,
                                                    std::shared_ptr<KivoServiceProtocol> kivoService) {
    std::shared_ptr<KivoAdLineBannerView> view(
        new KivoAdLineBannerView(std::move(unit), autoLoad, std::move(kivoService)));
    view->setUp();
    return view;
  }
};

}  // namespace kivo
