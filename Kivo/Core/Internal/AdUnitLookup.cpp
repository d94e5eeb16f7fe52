#include "Kivo/Core/Internal/AdUnitLookup.h"

#include <mutex>
#include <optional>
#include <utility>

#include "Kivo/Values/KivoError.h"
#include "Platform/Reactive/CombineLatest.h"
#include "Platform/Runtime/MainThreadCheck.h"

namespace kivo {

struct AdUnitLookup::Pending {
  Pending(std::string unitId, Completion completion) : unitId(std::move(unitId)), completion(std::move(completion)) {}

  const std::string unitId;
  Completion completion;
  const KivoErrorPtr missingUnitError = KivoError::make(KivoError::Code::initializationFailed, "No ad unit found");
  // Main run loop only.
  bool handedOver = false;
  bool resyncRequested = false;

  std::mutex mutex;
  bool subscriptionEnded = false;
  platform::AnyCancellable subscription;

  // Stored by the subscribing thread; a lookup that already ended gets it cancelled at once.
  void store(platform::AnyCancellable live) {
    {
      std::lock_guard lock(mutex);
      if (!subscriptionEnded) {
        subscription = std::move(live);
        return;
      }
    }
    live.cancel();
  }

  void endSubscription() {
    platform::AnyCancellable ended;
    {
      std::lock_guard lock(mutex);
      subscriptionEnded = true;
      ended = std::move(subscription);
    }
    ended.cancel();
  }
};

AdUnitLookup::AdUnitLookup(std::shared_ptr<KivoServiceProtocol> kivoService) : kivoService_(std::move(kivoService)) {}

void AdUnitLookup::lookUp(const std::string& unitId, Completion completion) {
  const platform::ErrorPtr timeoutError = KivoError::make(KivoError::Code::initializationFailed, "Timeout occurred");
  auto pending = std::make_shared<Pending>(unitId, std::move(completion));
  auto appInfo =
      kivoService_->appInfoPublisher().filter([](const std::optional<KivoAppInfo>& info) { return info.has_value(); });
  auto ready = kivoService_->adProvider()->initializedPublisher().filter([](const bool& isReady) { return isReady; });
  auto stream = platform::combineLatest(appInfo, ready)
                    .map([](const std::pair<std::optional<KivoAppInfo>, bool>& pair) { return *pair.first; })
                    .timeout(kTimeout, timeoutError);
  // The handlers keep this lookup alive until it has handed over its result.
  auto self = shared_from_this();
  pending->store(stream.subscribe(platform::Subscriber<KivoAppInfo, platform::ErrorPtr>{
      [self, pending](const KivoAppInfo& info) { self->receive(pending, info); },
      [pending](const platform::Completion<platform::ErrorPtr>& end) {
        // The service's streams never finish; only a failure ends the lookup.
        if (!end.isFinished()) finish(pending, end.error());
      }}));
}

void AdUnitLookup::receive(const std::shared_ptr<Pending>& pending, const KivoAppInfo& appInfo) {
  PLATFORM_DCHECK_MAIN_THREAD();
  if (pending->handedOver) return;
  if (const KivoAdUnitItem* item = appInfo.adUnits.find(pending->unitId)) {
    finish(pending, *item);
    return;
  }
  if (pending->resyncRequested) {
    finish(pending, platform::ErrorPtr(pending->missingUnitError));
    return;
  }
  // The time limit keeps running and restarts with the resynchronised app info.
  pending->resyncRequested = true;
  kivoService_->resync(pending->unitId);
}

void AdUnitLookup::finish(const std::shared_ptr<Pending>& pending, platform::Result<KivoAdUnitItem> result) {
  PLATFORM_DCHECK_MAIN_THREAD();
  if (pending->handedOver) return;
  pending->handedOver = true;
  pending->endSubscription();
  auto completion = std::move(pending->completion);
  if (completion) completion(std::move(result));
}

}  // namespace kivo
