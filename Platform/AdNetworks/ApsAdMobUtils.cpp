/*
 * Answers a slot and a format number with the extras an AdMob request carries, after logging the
 * call. A process-wide atomic flag can turn the answer into none, so a refusal may come from the
 * arguments or from the script.
 */
#include "Platform/AdNetworks/ApsAdMobUtils.h"

#include "Platform/AdNetworks/ApsSdk.h"
#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/Runtime/ResetRegistry.h"

namespace platform::adnetworks::aps {
namespace {
ResettableAtomic<bool>& extrasAvailable() {
  static auto* available = new ResettableAtomic<bool>(true);  // lives for the process
  return *available;
}

bool isApsFormat(int adFormat) {
  return adFormat == AdFormatNumber::banner || adFormat == AdFormatNumber::mrec ||
         adFormat == AdFormatNumber::interstitial || adFormat == AdFormatNumber::rewarded;
}
}  // namespace

std::optional<AdNetworkExtras> adMobExtras(const std::string& slotUUID, int adFormat) {
  const std::string format = std::to_string(adFormat);
  NetworkCallLog::shared().record("APS", "adMobExtras", "slotUUID=" + slotUUID + ";adFormat=" + format);
  // Refused calls are already in the log by now. 2 is refused though 1 and 3 pass, as the accepted
  // numbers are not one range.
  if (slotUUID.empty() || !isApsFormat(adFormat) || !extrasAvailable().load()) return std::nullopt;
  return AdNetworkExtras{kAdMobExtrasAdapterName, {{"slotUUID", slotUUID}, {"adFormat", format}}};
}

void setAdMobExtrasAvailable(bool available) { extrasAvailable().store(available); }

}  // namespace platform::adnetworks::aps
