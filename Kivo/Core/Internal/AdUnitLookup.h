#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Kivo/Core/Internal/KivoServiceProtocol.h"
#include "Kivo/Values/Internal/KivoAdUnitItem.h"
#include "Platform/Foundation/Error.h"
#include "Platform/Foundation/Result.h"
#include "Platform/Runtime/Duration.h"

namespace kivo {

// The unit lookup of one ad-unit synchronizer: waits until an app info exists and the ad networks
// are ready, then finds the unit, asking the core service for one resynchronisation per lookup when
// it is missing. At most one lookup is pending: a newer one supersedes it.
class AdUnitLookup final : public std::enable_shared_from_this<AdUnitLookup> {
 public:
  using Completion = std::function<void(platform::Result<KivoAdUnitItem>)>;

  // Restarted by every delivered pair of app info and readiness; counted on the main run loop.
  static constexpr platform::Duration kTimeout{3.0};

  explicit AdUnitLookup(std::shared_ptr<KivoServiceProtocol> kivoService);

  // `completion` runs once, on the main thread, with the first item of that unit ID, or with
  // KivoError initializationFailed "Timeout occurred" or "No ad unit found", or with an error for
  // which isSuperseded() holds when a newer lookup took over.
  void lookUp(const std::string& unitId, Completion completion);

  static bool isSuperseded(const platform::ErrorPtr& error);

 private:
  struct Pending;
  void receive(const std::shared_ptr<Pending>& pending, const KivoAppInfo& appInfo);
  void finish(std::shared_ptr<Pending> pending, platform::Result<KivoAdUnitItem> result);
  void supersede(std::shared_ptr<Pending> pending);

  const std::shared_ptr<KivoServiceProtocol> kivoService_;
  std::mutex mutex_;
  std::shared_ptr<Pending> pending_;  // the lookup whose subscription is live
};

}  // namespace kivo
