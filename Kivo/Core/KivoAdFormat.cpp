#include "Kivo/Core/KivoAdFormat.h"

#include "Kivo/Core/KivoAdFormatInternal.h"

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
