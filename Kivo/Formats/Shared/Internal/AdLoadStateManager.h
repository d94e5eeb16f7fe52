#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "Kivo/Formats/Shared/Internal/AdRetryManager.h"
#include "Kivo/Formats/Shared/Internal/AdType.h"
#include "Kivo/Formats/Shared/Internal/KivoAdLoadingState.h"
#include "Kivo/Values/KivoError.h"
#include "Platform/Reactive/Cancellable.h"

namespace kivo {

class AdRefreshCoordinator;

// Decides when an ad view sets up its loader and when it loads: it follows the set-up and load
// state of the view's unit, remembers a load asked for before the loader existed, mirrors the
// view's visibility and the application's activity, and retries a failed set-up or load with
// back-off while both hold. It drives the view only through the two actions the view installs.
// Operations belong to the main thread; the state may be read from any. Hold it in a
// std::shared_ptr: its subscriptions and retries hold it weakly.
class AdLoadStateManager final : public std::enable_shared_from_this<AdLoadStateManager> {
 public:
  explicit AdLoadStateManager(AdType adType);

  // Installed by the view, each holding the view weakly. The load action answers whether a load
  // really started.
  std::function<void()> initLoaderAction;
  std::function<bool()> performAdLoadAction;

  // Follows the coordinator's visibility and activity, starting with their present values.
  void bindToCoordinator(const AdRefreshCoordinator& coordinator);

  void startLoaderInitialization();
  // `loadStarted`: the loader's configuration already started a load, which stands for any load
  // asked for meanwhile. Otherwise a load asked for meanwhile runs now, or one runs as it would on
  // becoming seen.
  void loaderInitializationSucceeded(bool loadStarted = false);
  void loaderInitializationFailed(const KivoErrorPtr& error);
  void requestLoad();
  // A load the view starts on its own (a refresh): allowed only with a loader and no load in
  // flight, and then counted as the load in flight.
  bool claimLoad();
  void loadSucceeded();
  void loadFailed(const KivoErrorPtr& error);

  KivoAdLoadingState loadingState() const;
  bool hasPendingLoadRequest() const;
  bool isVisible() const { return isVisible_; }
  bool isAppActive() const { return isAppActive_; }
  AdRetryManager& retryManager() { return *retryManager_; }

 private:
  void executeLoad();
  void scheduleRetryIfAllowed();
  void handleRetryFired();
  void handleVisibilityChange(bool visible);
  void handleAppActivityChange(bool active);
  void resumeIfConditionsMet();
  void setLoadingState(KivoAdLoadingState state);
  // Clears the pending flag and says whether it was set.
  bool takePendingLoadRequest();

  const AdType adType_;
  const std::shared_ptr<AdRetryManager> retryManager_;
  mutable std::mutex stateMutex_;  // guards the next two
  KivoAdLoadingState loadingState_ = KivoAdLoadingState::idle;
  bool hasPendingLoadRequest_ = false;
  bool isVisible_ = true;
  bool isAppActive_ = true;
  platform::CancellableSet cancellables_;
};

}  // namespace kivo
