#pragma once

#include <string>

#include "Platform/UI/Graphics/Color.h"

namespace kivo {

// The style of a light popup. A plain holder: a change shows when the configuration is assigned to
// the ad (KivoLightPopupAd::setConfiguration).
class KivoLightPopupConfiguration {
 public:
  using Color = platform::ui::Color;

  KivoLightPopupConfiguration();
  virtual ~KivoLightPopupConfiguration() = default;

  // The whole screen above the dimmed backdrop.
  Color backgroundColor;
  Color cardViewBackgroundColor;
  Color adMarkLabelTextColor;
  Color adMarkLabelBackgroundColor;
  std::string closeButtonText;
  // The close button's title and icon.
  Color closeButtonTextColor;
  Color titleTextColor;
  Color bodyTextColor;
  // The call-to-action bar.
  Color ctaButtonTextColor;
  Color ctaButtonBackgroundColor;
};

}  // namespace kivo
