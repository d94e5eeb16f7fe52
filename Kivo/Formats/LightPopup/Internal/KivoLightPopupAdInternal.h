#pragma once

#include <memory>
#include <utility>

#include "Kivo/Formats/LightPopup/KivoLightPopupAd.h"

namespace kivo {

// The SDK's side of KivoLightPopupAd: its maker and its presentation.
struct KivoLightPopupAdInternal {
  static std::shared_ptr<KivoLightPopupAd> make(std::shared_ptr<KivoLightPopupViewController> lightPopupVC) {
    return std::shared_ptr<KivoLightPopupAd>(new KivoLightPopupAd(std::move(lightPopupVC)));
  }
  static const std::shared_ptr<KivoLightPopupViewController>& lightPopupVC(const KivoLightPopupAd& ad) {
    return ad.lightPopupVC_;
  }
};

}  // namespace kivo
