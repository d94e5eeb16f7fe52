/*
 * Passes consent to DT Exchange as 1 or 0 and both privacy strings unchanged, each independently
 * of the others, so one may be sent alone.
 */
#include "Kivo/Core/Networks/Internal/FyberNetwork.h"

#include "Platform/AdNetworks/NetworkSdks.h"

namespace kivo {

namespace dtexchange = platform::adnetworks::dtexchange;

void FyberNetwork::applyPrivacySettings(const PrivacySettings& settings) const {
  if (settings.hasUserConsent) dtexchange::setGDPRConsent(*settings.hasUserConsent ? 1 : 0);
  if (settings.gdprConsentString) dtexchange::setGDPRConsentString(*settings.gdprConsentString);
  if (settings.ccpaString) dtexchange::setCCPAString(*settings.ccpaString);
}

}  // namespace kivo
