#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Kivo/Core/Networks/Internal/AdProviding.h"
#include "Kivo/Values/Internal/KivoAppInfo.h"
#include "Kivo/Values/KivoAdFormat.h"
#include "Platform/Foundation/Error.h"
#include "Platform/Reactive/Publisher.h"

namespace kivo {

// The core service as loaders, views and the ad-unit synchronizer see it.
class KivoServiceProtocol {
 public:
  virtual ~KivoServiceProtocol() = default;
  // The current app info (absent until the first fetch) at once to a new subscriber, then every
  // later one; sent from the thread that fetched it.
  virtual platform::Publisher<std::optional<KivoAppInfo>, platform::ErrorPtr> appInfoPublisher() const = 0;
  virtual std::shared_ptr<AdProviding> adProvider() const = 0;
  // The APS slot of the first configured entry whose type is the format's raw value.
  virtual std::optional<std::string> apsSlotUUID(KivoAdFormat format) const = 0;
  // Asks for a new app info in the background; dropped while one is running.
  virtual void resync(const std::string& unitId) = 0;
};

}  // namespace kivo
