#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Core/Internal/KivoServiceProtocol.h"
#include "Kivo/Core/Networks/Internal/AdProviding.h"
#include "Platform/Foundation/Error.h"
#include "Platform/Reactive/CurrentValueSubject.h"

namespace kivo::testing {

// Readiness of the ad networks as a test sends it.
class FakeAdProvider final : public AdProviding {
 public:
  platform::CurrentValueSubject<bool, platform::ErrorPtr> ready{false};

  platform::Publisher<bool, platform::ErrorPtr> initializedPublisher() const override { return ready.publisher(); }
  void initializeAdNetworks(const KivoConfiguration&, const PrivacySettings&, std::function<void()>) override {}
};

// The core service as loaders and views see it, with the app info, readiness and APS slots a test
// gives it; it records resynchronisation requests.
class FakeKivoService final : public KivoServiceProtocol {
 public:
  platform::CurrentValueSubject<std::optional<KivoAppInfo>, platform::ErrorPtr> appInfo{std::nullopt};
  const std::shared_ptr<FakeAdProvider> provider = std::make_shared<FakeAdProvider>();
  std::map<KivoAdFormat, std::string> apsSlots;
  std::vector<std::string> resyncRequests;
  std::function<void()> onResync;

  platform::Publisher<std::optional<KivoAppInfo>, platform::ErrorPtr> appInfoPublisher() const override {
    return appInfo.publisher();
  }
  std::shared_ptr<AdProviding> adProvider() const override { return provider; }
  std::optional<std::string> apsSlotUUID(KivoAdFormat format) const override {
    const auto slot = apsSlots.find(format);
    return slot == apsSlots.end() ? std::nullopt : std::optional(slot->second);
  }
  void resync(const std::string& unitId) override {
    resyncRequests.push_back(unitId);
    if (onResync) onResync();
  }
};

}  // namespace kivo::testing
