#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Kivo/Core/Internal/AdLoadPhase.h"
#include "Kivo/Core/Internal/AdUnitLookup.h"
#include "Kivo/Core/Internal/KivoServiceProtocol.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/KivoAdUnitItem.h"
#include "Kivo/Values/KivoAdListener.h"
#include "Kivo/Values/KivoError.h"
#include "Platform/Base/BindWeak.h"
#include "Platform/Foundation/Error.h"
#include "Platform/Foundation/Result.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"

namespace kivo {

// Turns an owner's unit ID into its KivoAdUnitItem and then, through the owner's factory, into
// what the owner loads (`Loader`), reporting the outcome to the owner's listener on the main
// thread. Hold it in a std::shared_ptr: its background load holds it weakly.
//
// A lookup superseded by a newer one on the same synchronizer ends without a listener call and
// leaves the unit's load tracking to the newer load (owners load one unit); the asynchronous
// variant's completion still receives an error for which AdUnitLookup::isSuperseded() holds, so
// nothing waits for ever.
template <class Loader>
class KivoAdUnitSynchronizer final : public std::enable_shared_from_this<KivoAdUnitSynchronizer<Loader>> {
 public:
  using LoaderCompletion = std::function<void(platform::Result<Loader>)>;
  // Makes the owner's loader (or loads the ad) for a unit; completes once, on any thread.
  using LoaderFactory = std::function<void(KivoAdUnitItem, LoaderCompletion)>;
  using Listener = KivoAdListener<Loader>;

  KivoAdUnitSynchronizer(std::shared_ptr<KivoServiceProtocol> kivoService, LoaderFactory loader)
      : loader_(std::move(loader)),
        kivoService_(std::move(kivoService)),
        lookup_(std::make_shared<AdUnitLookup>(kivoService_)) {}

  // Returns at once; the load runs in a background task that holds the listener strongly and this
  // synchronizer weakly (gone when the task starts: no callback at all).
  void syncAndLoad(std::string unitId, std::shared_ptr<Listener> listener) {
    platform::BackgroundPool::shared().post(
        platform::TaskPriority::userInitiated,
        platform::bindWeak(
            this, [unitId = std::move(unitId), listener = std::move(listener)](KivoAdUnitSynchronizer& self) mutable {
              self.syncAndLoad(std::move(unitId), std::move(listener), {});
            }));
  }

  // The same load, run from the caller's task; `completion` gets the loader or the error that
  // ended the load (unchanged, even where the listener got KivoError::unspecified()), on the main
  // thread after the listener.
  void syncAndLoad(std::string unitId, std::shared_ptr<Listener> listener, LoaderCompletion completion) {
    trackAdLoadPhase(unitId, "start");
    trackAdLoadPhase(unitId, "sync");
    syncKivoAdUnit(unitId, [self = this->shared_from_this(), unitId, listener = std::move(listener),
                            completion = std::move(completion)](platform::Result<KivoAdUnitItem> item) mutable {
      if (!item && AdUnitLookup::isSuperseded(item.error())) {
        if (completion) completion(item.error());
        return;
      }
      // Off the main thread again for the tracker's file work and the factory.
      platform::BackgroundPool::shared().post(
          platform::TaskPriority::userInitiated,
          [self = std::move(self), unitId = std::move(unitId), listener = std::move(listener),
           completion = std::move(completion), item = std::move(item)]() mutable {
            if (!item) {
              finishLoad(unitId, listener, item.error(), std::move(completion));
              return;
            }
            self->load(std::move(unitId), std::move(listener), std::move(item).value(), std::move(completion));
          });
    });
  }

  // The lookup step alone; `completion` runs on the main thread.
  void syncKivoAdUnit(const std::string& unitId, AdUnitLookup::Completion completion) {
    lookup_->lookUp(unitId, std::move(completion));
  }

 private:
  void load(std::string unitId, std::shared_ptr<Listener> listener, KivoAdUnitItem item, LoaderCompletion completion) {
    trackAdLoadPhase(unitId, "loader_init");
    loader_(std::move(item),
            [self = this->shared_from_this(), unitId = std::move(unitId), listener = std::move(listener),
             completion = std::move(completion)](platform::Result<Loader> result) mutable {
              finishLoad(unitId, listener, std::move(result), std::move(completion));
            });
  }

  static void finishLoad(const std::string& unitId, std::shared_ptr<Listener> listener, platform::Result<Loader> result,
                         LoaderCompletion completion) {
    CrashMarkerStore::completeAdLoad(unitId);
    platform::MainQueue::async(
        [listener = std::move(listener), result = std::move(result), completion = std::move(completion)] {
          if (listener) {
            if (result && listener->onAdLoadSuccess) listener->onAdLoadSuccess(result.value(), std::nullopt);
            if (!result && listener->onAdLoadFail) listener->onAdLoadFail(kivoErrorFor(result.error()));
          }
          if (completion) completion(result);
        });
  }

  static KivoErrorPtr kivoErrorFor(const platform::ErrorPtr& error) {
    if (auto kivoError = platform::errorAs<KivoError>(error)) return kivoError;
    return KivoError::unspecified();
  }

  const LoaderFactory loader_;
  const std::shared_ptr<KivoServiceProtocol> kivoService_;
  const std::shared_ptr<AdUnitLookup> lookup_;  // holds the pending lookup's subscription
};

}  // namespace kivo
