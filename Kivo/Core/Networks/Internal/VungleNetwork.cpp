#include "Kivo/Core/Networks/Internal/VungleNetwork.h"

#include "Platform/AdNetworks/NetworkSdks.h"

namespace kivo {

namespace vungle = platform::adnetworks::vungle;

void VungleNetwork::applyPrivacySettings(const PrivacySettings& settings) const {
  if (settings.hasUserConsent) vungle::setGDPRStatus(*settings.hasUserConsent);
  // Vungle's CCPA status says whether the sale is allowed.
  if (settings.doNotSell) vungle::setCCPAStatus(!*settings.doNotSell);
}

}  // namespace kivo
