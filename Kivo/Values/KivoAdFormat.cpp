#include "Kivo/Values/KivoAdFormat.h"

#include "Kivo/Values/Internal/KivoAdFormatInternal.h"

namespace kivo {

std::string_view analyticsName(KivoAdFormat format) {
  switch (format) {
    case KivoAdFormat::rewarded:
      return "rewarded_video";
    case KivoAdFormat::lightPopup:
      return "light_poup";
    case KivoAdFormat::appOpen:
      return "app_open";
    default:
      return rawValue(format);
  }
}

}  // namespace kivo
