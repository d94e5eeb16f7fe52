/*
 * Hands ironSource the consent as a bool but do-not-sell as text: true becomes "YES", false "NO".
 */
#include "Kivo/Core/Networks/Internal/IronSourceNetwork.h"

#include "Platform/AdNetworks/NetworkSdks.h"

namespace kivo {

namespace ironsource = platform::adnetworks::ironsource;

void IronSourceNetwork::applyPrivacySettings(const PrivacySettings& settings) const {
  if (settings.hasUserConsent) ironsource::setConsent(*settings.hasUserConsent);
  if (settings.doNotSell) ironsource::setMetaData("do_not_sell", *settings.doNotSell ? "YES" : "NO");
}

}  // namespace kivo
