/*
 * Forwards consent and do-not-sell to Mintegral without inverting either: do-not-sell true sets
 * do-not-track true.
 */
#include "Kivo/Core/Networks/Internal/MintegralNetwork.h"

#include "Platform/AdNetworks/NetworkSdks.h"

namespace kivo {

namespace mintegral = platform::adnetworks::mintegral;

void MintegralNetwork::applyPrivacySettings(const PrivacySettings& settings) const {
  if (settings.hasUserConsent) mintegral::setConsentStatus(*settings.hasUserConsent);
  if (settings.doNotSell) mintegral::setDoNotTrackStatus(*settings.doNotSell);
}

}  // namespace kivo
