#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "Kivo/Core/Internal/KivoAdUnitSynchronizer.h"
#include "Kivo/Core/Internal/KivoServiceProtocol.h"
#include "Kivo/Formats/Shared/Internal/AdViewDriverBase.h"
#include "Kivo/Values/KivoAdListener.h"
#include "Platform/Runtime/Duration.h"
#include "Platform/UI/Views/View.h"

namespace kivo {

// An ad view's driver with the unit's set-up: the ad-unit synchronizer turns the unit into a
// `Loader` (a shared pointer to the family's loader), which the view configures through its steps.
// Make it with std::make_shared and call start() as the last step of the view's construction.
template <class Loader>
class AdViewDriver final : public AdViewDriverBase {
 public:
  using Synchronizer = KivoAdUnitSynchronizer<Loader>;
  using LoaderFactory = typename Synchronizer::LoaderFactory;

  // What the family does its own way, run on the main thread while the view exists.
  struct Steps {
    // Configures a loader that the set-up delivered; calls adoptLoader() when the view keeps it.
    // Answers whether the configuration already started a load.
    std::function<bool(const Loader&)> configureLoader;
    // Starts one load on the adopted loader.
    std::function<void(const Loader&, LoadTrigger)> startLoad;
  };

  AdViewDriver(AdViewFamily family, KivoAdUnit unit, bool autoLoad, std::shared_ptr<KivoServiceProtocol> kivoService,
               LoaderFactory loaderFactory)
      : AdViewDriverBase(family, std::move(unit), autoLoad),
        kivoAdUnitSynchronizer_(std::make_shared<Synchronizer>(std::move(kivoService), std::move(loaderFactory))),
        internalListener_(std::make_shared<typename Synchronizer::Listener>()) {}

  void start(std::weak_ptr<platform::ui::View> view, Steps steps) {
    steps_ = std::move(steps);
    AdViewDriverBase::start(std::move(view));
  }

  const Loader& loader() const { return loader_; }
  // Keeps the loader for every later load and refreshes on the unit's interval.
  void adoptLoader(Loader loader, platform::Duration refreshInterval) {
    loader_ = std::move(loader);
    coordinator().setRefreshInterval(refreshInterval);
    coordinator().setRefreshHandler(whileViewExists(*this, [](AdViewDriver& self) { self.handleRefresh(); }));
  }

 private:
  void initLoader() override {
    internalListener_->onAdLoadSuccess =
        whileViewExists(*this, [](AdViewDriver& self, const Loader& loader, const std::optional<KivoAdInfo>&) {
          self.handleLoaderInitialized(loader);
        });
    internalListener_->onAdLoadFail = whileViewExists(
        *this, [](AdViewDriver& self, const KivoErrorPtr& error) { self.handleLoaderInitializationFailed(error); });
    kivoAdUnitSynchronizer_->syncAndLoad(unit().unitId, internalListener_);
  }

  void handleLoaderInitialized(const Loader& loader) {
    completeAdLoadOnResult();
    const bool loadStarted = steps_.configureLoader && steps_.configureLoader(loader);
    finishLoaderInitialization(loadStarted);
  }

  bool hasLoader() const override { return static_cast<bool>(loader_); }

  void startLoad(LoadTrigger trigger) override {
    if (steps_.startLoad) steps_.startLoad(loader_, trigger);
  }

  const std::shared_ptr<Synchronizer> kivoAdUnitSynchronizer_;
  const std::shared_ptr<typename Synchronizer::Listener> internalListener_;
  Steps steps_;
  Loader loader_{};
};

}  // namespace kivo
