#pragma once

#include <memory>
#include <utility>

#include "Kivo/Core/Internal/KivoServiceProtocol.h"
#include "Kivo/Formats/LightPopup/KivoLightPopupAdLoader.h"

namespace kivo {

// The SDK's side of KivoLightPopupAdLoader: a loader over any core service.
struct KivoLightPopupAdLoaderInternal {
  static std::shared_ptr<KivoLightPopupAdLoader> make(KivoAdUnit unit,
                                                      std::shared_ptr<KivoServiceProtocol> kivoService) {
    return std::shared_ptr<KivoLightPopupAdLoader>(new KivoLightPopupAdLoader(std::move(unit), std::move(kivoService)));
  }
};

}  // namespace kivo
