#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Kivo/Core/Internal/KivoServiceProtocol.h"
#include "Kivo/Values/Internal/KivoAdUnitItem.h"
#include "Platform/Foundation/Result.h"
#include "Platform/Runtime/Duration.h"

namespace kivo {

// The unit lookups of one ad-unit synchronizer: each waits until an app info exists and the ad
// networks are ready, then finds the unit, asking the core service for one resynchronisation per
// lookup when it is missing. Lookups are independent: several may be pending at once, and each ends
// in exactly one result.
class AdUnitLookup final : public std::enable_shared_from_this<AdUnitLookup> {
 public:
  using Completion = std::function<void(platform::Result<KivoAdUnitItem>)>;

  // Restarted by every delivered pair of app info and readiness; counted on the main run loop.
  static constexpr platform::Duration kTimeout{3.0};

  explicit AdUnitLookup(std::shared_ptr<KivoServiceProtocol> kivoService);

  // `completion` runs once, on the main thread, with the first item of that unit ID, or with
  // KivoError initializationFailed "Timeout occurred" or "No ad unit found".
  void lookUp(const std::string& unitId, Completion completion);

 private:
  struct Pending;
  void receive(const std::shared_ptr<Pending>& pending, const KivoAppInfo& appInfo);
  static void finish(const std::shared_ptr<Pending>& pending, platform::Result<KivoAdUnitItem> result);

  const std::shared_ptr<KivoServiceProtocol> kivoService_;
};

}  // namespace kivo
