#include "Kivo/Core/AdNetworkList.h"

#include "Kivo/Core/APSNetwork.h"
#include "Kivo/Core/AdMobNetwork.h"
#include "Kivo/Core/ApplovinNetwork.h"
#include "Kivo/Core/ChartboostNetwork.h"
#include "Kivo/Core/FyberNetwork.h"
#include "Kivo/Core/InMobiNetwork.h"
#include "Kivo/Core/IronSourceNetwork.h"
#include "Kivo/Core/MetaNetwork.h"
#include "Kivo/Core/MintegralNetwork.h"
#include "Kivo/Core/PangleNetwork.h"
#include "Kivo/Core/VungleNetwork.h"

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
  if (config.apsAppID) networks.push_back(std::make_unique<APSNetwork>(*config.apsAppID));
  networks.push_back(std::make_unique<AdMobNetwork>());
  return networks;
}

}  // namespace kivo
