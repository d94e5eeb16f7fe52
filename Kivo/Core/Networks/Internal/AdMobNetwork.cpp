/*
 * Sets the child-directed tag and starts the mobile ads SDK in the background. The start's result
 * is read from the adapter statuses the SDK hands to its callback, so completion waits for that
 * callback.
 */
#include "Kivo/Core/Networks/Internal/AdMobNetwork.h"

#include <string>

#include "Kivo/Core/Networks/Internal/DetachedStart.h"
#include "Platform/AdServing/MobileAds.h"

namespace kivo {
namespace {
using platform::adserving::AdapterInitializationState;
using platform::adserving::InitializationStatus;
using platform::adserving::MobileAds;

// A missing entry counts as not ready, just like an entry in another state; other adapters' states
// have no influence.
bool ownAdapterReady(const InitializationStatus& status) {
  const auto& statuses = status.adapterStatusesByClassName;
  const auto own = statuses.find(std::string(MobileAds::kAdapterClassName));
  return own != statuses.end() && own->second.state == AdapterInitializationState::ready;
}
}  // namespace

void AdMobNetwork::initializeNetwork(const KivoConfiguration&, NetworkStartCompletion completion) const {
  startDetached(
      [](NetworkStartCompletion done) {
        MobileAds::sharedInstance().start(
            [done = std::move(done)](const InitializationStatus& status) { done(ownAdapterReady(status)); });
      },
      std::move(completion));
}

void AdMobNetwork::applyPrivacySettings(const PrivacySettings& settings) const {
  // An absent value leaves the tag untouched, while a stored false is still sent as an explicit
  // false.
  if (!settings.isChildDirected) return;
  MobileAds::sharedInstance().requestConfiguration().setTagForChildDirectedTreatment(
      platform::Number(*settings.isChildDirected));
}

}  // namespace kivo
