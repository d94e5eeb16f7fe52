#include "Kivo/Formats/Shared/Internal/ApsExtras.h"

#include <optional>

#include "Kivo/Core/Internal/KivoAdsInternal.h"
#include "Kivo/Core/KivoAds.h"
#include "Platform/AdNetworks/ApsAdMobUtils.h"

namespace kivo {
namespace {

std::optional<int> apsFormatNumber(KivoAdFormat format) {
  using Number = platform::adnetworks::aps::AdFormatNumber;
  switch (format) {
    case KivoAdFormat::banner:
      return Number::banner;
    case KivoAdFormat::mrec:
      return Number::mrec;
    case KivoAdFormat::interstitial:
      return Number::interstitial;
    case KivoAdFormat::rewarded:
      return Number::rewarded;
    case KivoAdFormat::native:
    case KivoAdFormat::lightPopup:
    case KivoAdFormat::appOpen:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

void registerAPSExtras(platform::adserving::Request& request, KivoAdFormat adFormat) {
  const auto slot = KivoAdsInternal::core(KivoAds::shared())->apsSlotUUID(adFormat);
  if (!slot) return;
  const auto number = apsFormatNumber(adFormat);
  if (!number) return;
  if (auto extras = platform::adnetworks::aps::adMobExtras(*slot, *number)) {
    request.registerAdNetworkExtras(std::move(*extras));
  }
}

}  // namespace kivo
