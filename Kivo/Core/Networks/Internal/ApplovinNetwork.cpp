/*
 * Forwards consent values to AppLovin and turns its creative debugger off in the background.
 */
#include "Kivo/Core/Networks/Internal/ApplovinNetwork.h"

#include "Kivo/Core/Networks/Internal/DetachedStart.h"
#include "Platform/AdNetworks/NetworkSdks.h"

namespace kivo {

namespace applovin = platform::adnetworks::applovin;

void ApplovinNetwork::initializeNetwork(const KivoConfiguration&, NetworkStartCompletion completion) const {
  startDetached(
      [](NetworkStartCompletion done) {
        applovin::setCreativeDebuggerEnabled(false);
        // No SDK callback is awaited: the network counts as ready once the setter returns.
        done(true);
      },
      std::move(completion));
}

void ApplovinNetwork::applyPrivacySettings(const PrivacySettings& settings) const {
  // The optional is tested, not the bool in it, so a refusal (false) is sent too.
  if (settings.hasUserConsent) applovin::setHasUserConsent(*settings.hasUserConsent);
  if (settings.doNotSell) applovin::setDoNotSell(*settings.doNotSell);
}

}  // namespace kivo
