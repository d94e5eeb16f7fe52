#include "Kivo/Formats/LineBanner/KivoLineNativeAdConfiguration.h"

#include <algorithm>

#include "Platform/Runtime/MainThreadCheck.h"

namespace kivo {

using platform::ui::Color;

KivoLineNativeAdConfiguration::KivoLineNativeAdConfiguration()
    : backgroundColor_(Color::systemBackground()),
      adMarkTextColor_(Color::label()),
      adMarkBackgroundColor_(Color::systemGray3().withAlphaComponent(0.3)),
      titleTextColor_(Color::label()),
      ctaTextColor_(Color::label()),
      ctaBackgroundColor_(Color::secondarySystemBackground().withAlphaComponent(0.5)) {}

void KivoLineNativeAdConfiguration::change(Color& field, const Color& color) {
  PLATFORM_DCHECK_MAIN_THREAD();
  field = color;
  std::erase_if(observers_, [](const Observer& observer) { return observer.owner.expired(); });
  // An observer may stop observing (or add one) while it is told.
  const auto observers = observers_;
  for (const auto& observer : observers) observer.changed();
}

}  // namespace kivo
