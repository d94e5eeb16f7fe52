#include "Kivo/Formats/LineBanner/KivoLineNativeAdConfiguration.h"

namespace kivo {

using platform::ui::Color;

KivoLineNativeAdConfiguration::KivoLineNativeAdConfiguration()
    : backgroundColor_(Color::systemBackground()),
      adMarkTextColor_(Color::label()),
      adMarkBackgroundColor_(Color::systemGray3().withAlphaComponent(0.3)),
      titleTextColor_(Color::label()),
      ctaTextColor_(Color::label()),
      ctaBackgroundColor_(Color::secondarySystemBackground().withAlphaComponent(0.5)) {}

}  // namespace kivo
