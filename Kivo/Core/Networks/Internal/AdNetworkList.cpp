/*
 * Builds a new list of network objects for each call, owned by the caller. Position in the list is
 * what sets the start order, since the start-up run walks it from front to back.
 */
#include "Kivo/Core/Networks/Internal/AdNetworkList.h"

#include "Kivo/Core/Networks/Internal/APSNetwork.h"
#include "Kivo/Core/Networks/Internal/AdMobNetwork.h"
#include "Kivo/Core/Networks/Internal/ApplovinNetwork.h"
#include "Kivo/Core/Networks/Internal/ChartboostNetwork.h"
#include "Kivo/Core/Networks/Internal/FyberNetwork.h"
#include "Kivo/Core/Networks/Internal/InMobiNetwork.h"
#include "Kivo/Core/Networks/Internal/IronSourceNetwork.h"
#include "Kivo/Core/Networks/Internal/MetaNetwork.h"
#include "Kivo/Core/Networks/Internal/MintegralNetwork.h"
#include "Kivo/Core/Networks/Internal/PangleNetwork.h"
#include "Kivo/Core/Networks/Internal/VungleNetwork.h"

namespace kivo {

AdNetworkList makeAdNetworks(const KivoConfiguration& config) {
  AdNetworkList networks;
  networks.push_back(std::make_unique<PangleNetwork>());
  networks.push_back(std::make_unique<InMobiNetwork>());
  networks.push_back(std::make_unique<ChartboostNetwork>());
  networks.push_back(std::make_unique<ApplovinNetwork>());
  networks.push_back(std::make_unique<IronSourceNetwork>());
  networks.push_back(std::make_unique<VungleNetwork>());
  networks.push_back(std::make_unique<MintegralNetwork>());
  networks.push_back(std::make_unique<FyberNetwork>());
  networks.push_back(std::make_unique<MetaNetwork>());
  // Only the presence of the ID is tested, and its value is copied into the network. Without it
  // the list has ten entries and AdMob sits at index 9; with it there are eleven, APS takes index
  // 9 and AdMob moves to 10.
  if (config.apsAppID) networks.push_back(std::make_unique<APSNetwork>(*config.apsAppID));
  networks.push_back(std::make_unique<AdMobNetwork>());
  return networks;
}

}  // namespace kivo
