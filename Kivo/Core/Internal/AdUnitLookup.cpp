#include "Kivo/Core/Internal/AdUnitLookup.h"

#include <optional>
#include <utility>

#include "Kivo/Values/KivoError.h"
#include "Platform/Reactive/CombineLatest.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/MainThreadCheck.h"

namespace kivo {
namespace {
constexpr std::string_view kSupersededDomain = "com.kivo.adunitlookup";
constexpr long kSupersededCode = 1;
}  // namespace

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

bool AdUnitLookup::isSuperseded(const platform::ErrorPtr& error) {
  return error && error->domain() == kSupersededDomain && error->errorCode() == kSupersededCode;
}

void AdUnitLookup::lookUp(const std::string& unitId, Completion completion) {
  const platform::ErrorPtr timeoutError = KivoError::make(KivoError::Code::initializationFailed, "Timeout occurred");
  auto pending = std::make_shared<Pending>(unitId, std::move(completion));
  std::shared_ptr<Pending> previous;
  {
    std::lock_guard lock(mutex_);
    previous = std::exchange(pending_, pending);
  }
  if (previous) supersede(std::move(previous));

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
      [self, pending](const platform::Completion<platform::ErrorPtr>& end) {
        // The service's streams never finish; only a failure ends the lookup.
        if (!end.isFinished()) self->finish(pending, end.error());
      }}));
}

void AdUnitLookup::receive(const std::shared_ptr<Pending>& pending, const KivoAppInfo& appInfo) {
  PLATFORM_DCHECK_MAIN_THREAD();
  if (pending->handedOver) return;
  for (const KivoAdUnitItem& item : appInfo.adUnits) {
    if (item.kivoAdUnitId == pending->unitId) {
      finish(pending, item);
      return;
    }
  }
  if (pending->resyncRequested) {
    finish(pending, platform::ErrorPtr(pending->missingUnitError));
    return;
  }
  // The time limit keeps running and restarts with the resynchronised app info.
  pending->resyncRequested = true;
  kivoService_->resync(pending->unitId);
}

void AdUnitLookup::finish(std::shared_ptr<Pending> pending, platform::Result<KivoAdUnitItem> result) {
  PLATFORM_DCHECK_MAIN_THREAD();
  if (pending->handedOver) return;
  pending->handedOver = true;
  pending->endSubscription();
  {
    std::lock_guard lock(mutex_);
    if (pending_ == pending) pending_.reset();
  }
  auto completion = std::move(pending->completion);
  if (completion) completion(std::move(result));
}

void AdUnitLookup::supersede(std::shared_ptr<Pending> pending) {
  pending->endSubscription();
  // Handed over on the main run loop like every other result, so the flags stay there; a result
  // that got there first wins.
  platform::MainQueue::async([self = shared_from_this(), pending = std::move(pending)] {
    self->finish(pending, platform::NSError::make(std::string(kSupersededDomain), kSupersededCode,
                                                  "Superseded by a newer lookup"));
  });
}

}  // namespace kivo
