#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "Kivo/Core/Plugins/Internal/HasPlugin.h"
#include "Kivo/Core/Plugins/PluginRegisterble.h"
#include "Kivo/Formats/Shared/Internal/AdLoadStateManager.h"
#include "Kivo/Formats/Shared/Internal/AdRefreshCoordinator.h"
#include "Kivo/Formats/Shared/Internal/AdViewFamily.h"
#include "Kivo/Values/KivoAdInfo.h"
#include "Kivo/Values/KivoAdListener.h"
#include "Kivo/Values/KivoAdUnit.h"
#include "Kivo/Values/KivoError.h"
#include "Kivo/Values/KivoPlugin.h"
#include "Platform/Base/BindWeak.h"
#include "Platform/Foundation/Error.h"
#include "Platform/Runtime/Duration.h"
#include "Platform/UI/Views/View.h"

namespace kivo {

// The work every ad view (banner, native and their kin) does around its load-state machine and
// refresh coordinator: loads on the host's request, refreshes and retries while seen, the host's
// callbacks with their markers and log lines, and paid events to the view's plugin. The view owns
// it and is its only strong holder; everything it hands out holds it weakly and runs only while
// the view exists. Main thread only. AdViewDriver<Loader> adds the unit's set-up.
class AdViewDriverBase : public PluginRegisterble,
                         public HasPlugin,
                         public std::enable_shared_from_this<AdViewDriverBase> {
 public:
  // What asked for a load: the state machine (the host's loadAd(), visibility, a retry) or the
  // refresh timer.
  enum class LoadTrigger { stateMachine, refresh };

  AdViewDriverBase(AdViewFamily family, KivoAdUnit unit, bool autoLoad);
  ~AdViewDriverBase() override;

  const AdViewFamily& family() const { return family_; }
  const KivoAdUnit& unit() const { return unit_; }
  bool autoLoad() const { return autoLoad_; }
  // The host's listener.
  KivoAdListener<KivoAdUnit>& listener() const { return *listener_; }
  bool hasEverLoadedAd() const { return hasEverLoadedAd_; }
  AdRefreshCoordinator& coordinator();
  AdLoadStateManager& adStateManager();

  std::shared_ptr<KivoPlugin> plugin() const override { return plugin_; }
  void setPlugin(std::shared_ptr<KivoPlugin> plugin) override { plugin_ = std::move(plugin); }

  // The host's loadAd().
  void loadAd();
  // The view's window, superview and hidden hooks.
  void evaluateVisibility();

  // The machine's load action: false without a loader (reported as a failed load) and while
  // loads wait for the host's first loadAd().
  bool performAdLoad();
  // The refresh timer's handler: reloads the loader, unless loads wait for the host or one is in
  // flight.
  void handleRefresh();

  // The loader's callbacks, on the main thread. `render` runs after the machine has the result and
  // before the host hears of it.
  void handleAdLoaded(const std::optional<KivoAdInfo>& adInfo, const std::function<void()>& render = {});
  void handleAdLoadFailed(const platform::ErrorPtr& error);
  void handleAdClick(const std::optional<KivoAdInfo>& adInfo);
  void handleAdImpression(const std::optional<KivoAdInfo>& adInfo);
  // Points the loader's listener at the handlers above (its load results too when asked) and its
  // paid events at this view's plugin.
  void wireLoaderListener(KivoAdListener<void>& loaderListener, bool withLoadResults);

  // The load phases "start" and "load" of the unit's ad-load tracking, while markers are on.
  void trackLoadStart() const;

  // `step(driver, args...)` as a callback that does nothing once the view is gone, and keeps the
  // view alive while it runs.
  template <class Driver, class Step>
  static auto whileViewExists(Driver& driver, Step step) {
    return platform::bindWeak(&driver, [step = std::move(step)](Driver& self, auto&&... args) {
      const auto view = static_cast<AdViewDriverBase&>(self).view_.lock();
      if (view) step(self, std::forward<decltype(args)>(args)...);
    });
  }

 protected:
  // The end of the view's construction: installs the machine's actions, binds it to the
  // coordinator, then starts the set-up.
  void start(std::weak_ptr<platform::ui::View> view);
  // After the set-up handed over a loader and the view configured it.
  void finishLoaderInitialization(bool loadStarted);
  void handleLoaderInitializationFailed(const KivoErrorPtr& error);
  // Completes the unit's ad-load tracking where the family does it on results.
  void completeAdLoadOnResult() const;

  virtual void initLoader() = 0;
  virtual bool hasLoader() const = 0;
  virtual void startLoad(LoadTrigger trigger) = 0;

 private:
  std::weak_ptr<HasPlugin> weakPluginOwner() override { return weak_from_this(); }
  void configureStateManager();

  const AdViewFamily family_;
  const KivoAdUnit unit_;
  const bool autoLoad_;
  const std::shared_ptr<KivoAdListener<KivoAdUnit>> listener_;
  std::shared_ptr<KivoPlugin> plugin_;
  bool hasEverLoadedAd_ = false;
  std::shared_ptr<AdRefreshCoordinator> coordinator_;
  std::shared_ptr<AdLoadStateManager> adStateManager_;
  std::weak_ptr<platform::ui::View> view_;
};

}  // namespace kivo
