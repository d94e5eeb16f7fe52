/*
 * Sets InMobi's log level in the background and sends GDPR consent as a pair of string values.
 */
#include "Kivo/Core/Networks/Internal/InMobiNetwork.h"

#include <map>

#include "Kivo/Core/Networks/Internal/DetachedStart.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/AdNetworks/NetworkSdks.h"

namespace kivo {

namespace inmobi = platform::adnetworks::inmobi;

void InMobiNetwork::initializeNetwork(const KivoConfiguration&, NetworkStartCompletion completion) const {
  startDetached(
      [](NetworkStartCompletion done) {
        // The raw level is passed unmapped: 0 for off, 1 for error, 2 for debug.
        inmobi::setLogLevel(rawValue(KivoLogger::currentLevel()));
        done(true);
      },
      std::move(completion));
}

void InMobiNetwork::applyPrivacySettings(const PrivacySettings& settings) const {
  // With no choice stored, neither entry is sent; a stored false sends "1" for gdpr and "false"
  // for the consent.
  if (!settings.hasUserConsent) return;
  // "gdpr" says the regulation applies whichever way the user chose.
  inmobi::updateAdapterGDPRConsent(
      {{"gdpr", "1"}, {inmobi::kGDPRConsentAvailableKey, *settings.hasUserConsent ? "true" : "false"}});
}

}  // namespace kivo
