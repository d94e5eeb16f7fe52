#pragma once

#include <functional>

#include "Kivo/Core/Networks/Internal/PrivacySettings.h"
#include "Kivo/Values/Internal/KivoConfiguration.h"
#include "Platform/Foundation/Error.h"
#include "Platform/Reactive/Publisher.h"

namespace kivo {

// Whether the ad networks have been started: the readiness every ad-unit lookup waits for.
class AdProviding {
 public:
  virtual ~AdProviding() = default;
  // The current readiness at once to a new subscriber, then every later value; never fails or ends.
  virtual platform::Publisher<bool, platform::ErrorPtr> initializedPublisher() const = 0;
  // Starts the networks on the main thread, one at a time, and publishes readiness; `completion`
  // runs on the main thread after that.
  virtual void initializeAdNetworks(const KivoConfiguration& config, const PrivacySettings& privacySettings,
                                    std::function<void()> completion) = 0;
};

}  // namespace kivo
