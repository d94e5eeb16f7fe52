#pragma once

#include <functional>
#include <string>

#include "Kivo/Core/Networks/Internal/PrivacySettings.h"
#include "Kivo/Values/Internal/KivoConfiguration.h"

namespace kivo {

// Called once with whether the network started and is ready; never with an error.
using NetworkStartCompletion = std::function<void(bool)>;

// One ad network as the start-up loop sees it: its consent settings, then its start.
class ADNetwork {
 public:
  virtual ~ADNetwork() = default;
  // Names the network in crash markers.
  virtual std::string networkName() const = 0;
  // Synchronous starts complete before returning; the others complete on a background thread.
  // A network with nothing to start is ready at once.
  virtual void initializeNetwork(const KivoConfiguration&, NetworkStartCompletion completion) const {
    completion(true);
  }
  // Sends only the values that are set; a network without consent calls sends nothing.
  virtual void applyPrivacySettings(const PrivacySettings&) const {}
};

}  // namespace kivo
