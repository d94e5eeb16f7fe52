#include "Kivo/Formats/LightPopup/KivoLightPopupConfiguration.h"

namespace kivo {

using platform::ui::Color;

KivoLightPopupConfiguration::KivoLightPopupConfiguration()
    : backgroundColor(Color::clear()),
      cardViewBackgroundColor(Color::systemGroupedBackground()),
      adMarkLabelTextColor(Color::label()),
      adMarkLabelBackgroundColor(Color::secondarySystemBackground().withAlphaComponent(0.32)),
      closeButtonText("Close"),
      closeButtonTextColor(Color::label()),
      titleTextColor(Color::label()),
      bodyTextColor(Color::label()),
      ctaButtonTextColor(Color::white()),
      ctaButtonBackgroundColor(Color::systemRed()) {}

}  // namespace kivo
