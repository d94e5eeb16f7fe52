#pragma once

#include <memory>
#include <vector>

#include "Kivo/Core/Networks/Internal/ADNetwork.h"
#include "Kivo/Values/Internal/KivoConfiguration.h"

namespace kivo {

using AdNetworkList = std::vector<std::unique_ptr<const ADNetwork>>;

// The networks of one start-up run, in the order they are started: Pangle, InMobi, Chartboost,
// AppLovin, ironSource, Vungle, Mintegral, DT Exchange, Meta, APS (only with an APS app ID, even an
// empty one), AdMob last.
AdNetworkList makeAdNetworks(const KivoConfiguration& config);

}  // namespace kivo
