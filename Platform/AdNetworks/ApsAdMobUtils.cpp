#include "Platform/AdNetworks/ApsAdMobUtils.h"

#include <atomic>

#include "Platform/AdNetworks/ApsSdk.h"
#include "Platform/AdNetworks/NetworkCallLog.h"

namespace platform::adnetworks::aps {
namespace {
std::atomic<bool> extrasAvailable{true};

bool isApsFormat(int adFormat) {
  return adFormat == AdFormatNumber::banner || adFormat == AdFormatNumber::mrec ||
         adFormat == AdFormatNumber::interstitial || adFormat == AdFormatNumber::rewarded;
}
}  // namespace

std::optional<AdNetworkExtras> adMobExtras(const std::string& slotUUID, int adFormat) {
  const std::string format = std::to_string(adFormat);
  NetworkCallLog::shared().record("APS", "adMobExtras", "slotUUID=" + slotUUID + ";adFormat=" + format);
  if (slotUUID.empty() || !isApsFormat(adFormat) || !extrasAvailable.load()) return std::nullopt;
  return AdNetworkExtras{kAdMobExtrasAdapterName, {{"slotUUID", slotUUID}, {"adFormat", format}}};
}

void setAdMobExtrasAvailable(bool available) { extrasAvailable.store(available); }

void resetForTesting() {
  setInitBehaviour({});
  setAdMobExtrasAvailable(true);
}

}  // namespace platform::adnetworks::aps
