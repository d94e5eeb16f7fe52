#pragma once

#include <functional>

#include "Kivo/Core/Networks/Internal/AdNetworkList.h"
#include "Kivo/Core/Networks/Internal/AdProviding.h"
#include "Platform/Foundation/Error.h"
#include "Platform/Reactive/CurrentValueSubject.h"

namespace kivo {

// Starts the ad networks and publishes that it has: the readiness every ad-unit lookup waits for.
// One per process, shared by the core service and the backend client.
class KivoAdProvider final : public AdProviding {
 public:
  using NetworkFactory = std::function<AdNetworkList(const KivoConfiguration&)>;

  // `makeNetworks` builds each run's list; tests wrap it to script a network.
  explicit KivoAdProvider(NetworkFactory makeNetworks = makeAdNetworks);

  // False until the first network run ends, true after every run; never completed or failed.
  platform::CurrentValueSubject<bool, platform::ErrorPtr> initializedSubject{false};

  platform::Publisher<bool, platform::ErrorPtr> initializedPublisher() const override;
  // Runs on the main queue: each network's consent settings, then its start, one network at a
  // time, with the crash marker naming the step when markers are on. A start that never completes
  // holds readiness and `completion`.
  void initializeAdNetworks(const KivoConfiguration& config, const PrivacySettings& privacySettings,
                            std::function<void()> completion) override;

 private:
  NetworkFactory makeNetworks_;
};

}  // namespace kivo
