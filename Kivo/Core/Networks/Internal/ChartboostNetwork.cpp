/*
 * Translates the consent flags into Chartboost's numeric data-use consents; a flag that is set to
 * false still sends a value, an absent one sends none.
 */
#include "Kivo/Core/Networks/Internal/ChartboostNetwork.h"

#include "Platform/AdNetworks/NetworkSdks.h"

namespace kivo {

namespace chartboost = platform::adnetworks::chartboost;

void ChartboostNetwork::applyPrivacySettings(const PrivacySettings& settings) const {
  if (settings.hasUserConsent) {
    chartboost::addDataUseConsent(chartboost::DataUseConsent::gdpr, *settings.hasUserConsent ? 1 : 0);
  }
  if (settings.doNotSell) {
    // 1 allows the sale, 0 opts out of it.
    chartboost::addDataUseConsent(chartboost::DataUseConsent::ccpa, *settings.doNotSell ? 0 : 1);
  }
}

}  // namespace kivo
