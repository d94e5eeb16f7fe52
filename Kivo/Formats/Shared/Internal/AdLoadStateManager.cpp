#include "Kivo/Formats/Shared/Internal/AdLoadStateManager.h"

#include <string>

#include "Kivo/Formats/Shared/Internal/AdRefreshCoordinator.h"
#include "Platform/Base/BindWeak.h"
#include "Platform/Runtime/MainThreadCheck.h"

namespace kivo {

AdLoadStateManager::AdLoadStateManager(AdType adType)
    : adType_(adType), retryManager_(std::make_shared<AdRetryManager>()) {}

void AdLoadStateManager::bindToCoordinator(const AdRefreshCoordinator& coordinator) {
  cancellables_.insert(coordinator.isVisiblePublisher().removeDuplicates().sink(
      platform::bindWeak(this, &AdLoadStateManager::handleVisibilityChange)));
  cancellables_.insert(coordinator.isAppActivePublisher().removeDuplicates().sink(
      platform::bindWeak(this, &AdLoadStateManager::handleAppActivityChange)));
}

KivoAdLoadingState AdLoadStateManager::loadingState() const {
  std::lock_guard lock(stateMutex_);
  return loadingState_;
}

bool AdLoadStateManager::hasPendingLoadRequest() const {
  std::lock_guard lock(stateMutex_);
  return hasPendingLoadRequest_;
}

void AdLoadStateManager::setLoadingState(KivoAdLoadingState state) {
  std::lock_guard lock(stateMutex_);
  loadingState_ = state;
}

bool AdLoadStateManager::takePendingLoadRequest() {
  std::lock_guard lock(stateMutex_);
  const bool pending = hasPendingLoadRequest_;
  hasPendingLoadRequest_ = false;
  return pending;
}

void AdLoadStateManager::startLoaderInitialization() {
  PLATFORM_DCHECK_MAIN_THREAD();
  setLoadingState(KivoAdLoadingState::syncRequested);
  if (const auto action = initLoaderAction) action();
}

void AdLoadStateManager::loaderInitializationSucceeded(bool loadStarted) {
  PLATFORM_DCHECK_MAIN_THREAD();
  setLoadingState(loadStarted ? KivoAdLoadingState::requested : KivoAdLoadingState::synced);
  retryManager_->resetRetryCount();
  // A load already running serves the request too: one slot, one request.
  if (takePendingLoadRequest() && !loadStarted) {
    executeLoad();
    return;
  }
  // A view already seen when its set-up ends would otherwise wait for the next visibility change.
  if (!loadStarted) resumeIfConditionsMet();
}

void AdLoadStateManager::loaderInitializationFailed(const KivoErrorPtr&) {
  PLATFORM_DCHECK_MAIN_THREAD();
  setLoadingState(KivoAdLoadingState::idle);
  scheduleRetryIfAllowed();
}

void AdLoadStateManager::requestLoad() {
  PLATFORM_DCHECK_MAIN_THREAD();
  retryManager_->cancelRetry();
  switch (loadingState()) {
    case KivoAdLoadingState::synced:
    case KivoAdLoadingState::received:
      executeLoad();
      break;
    case KivoAdLoadingState::requested:
      break;
    case KivoAdLoadingState::syncRequested: {
      std::lock_guard lock(stateMutex_);
      hasPendingLoadRequest_ = true;
      break;
    }
    case KivoAdLoadingState::idle: {
      {
        std::lock_guard lock(stateMutex_);
        hasPendingLoadRequest_ = true;
      }
      // Nothing else would set the unit up again: a set-up that failed unseen, a cancelled retry
      // or retries given up.
      startLoaderInitialization();
      break;
    }
  }
}

bool AdLoadStateManager::claimLoad() {
  PLATFORM_DCHECK_MAIN_THREAD();
  {
    std::lock_guard lock(stateMutex_);
    if (loadingState_ != KivoAdLoadingState::synced && loadingState_ != KivoAdLoadingState::received) return false;
    loadingState_ = KivoAdLoadingState::requested;
  }
  retryManager_->cancelRetry();
  return true;
}

void AdLoadStateManager::executeLoad() {
  setLoadingState(KivoAdLoadingState::requested);
  const auto action = performAdLoadAction;
  if (action && action()) return;
  setLoadingState(KivoAdLoadingState::synced);
}

void AdLoadStateManager::loadSucceeded() {
  PLATFORM_DCHECK_MAIN_THREAD();
  setLoadingState(KivoAdLoadingState::received);
  retryManager_->resetRetryCount();
}

void AdLoadStateManager::loadFailed(const KivoErrorPtr&) {
  PLATFORM_DCHECK_MAIN_THREAD();
  setLoadingState(KivoAdLoadingState::synced);
  scheduleRetryIfAllowed();
}

void AdLoadStateManager::handleVisibilityChange(bool visible) {
  isVisible_ = visible;
  if (visible) {
    resumeIfConditionsMet();
  } else {
    retryManager_->cancelRetry();
  }
}

void AdLoadStateManager::handleAppActivityChange(bool active) {
  isAppActive_ = active;
  if (active) {
    resumeIfConditionsMet();
  } else {
    retryManager_->cancelRetry();
  }
}

void AdLoadStateManager::resumeIfConditionsMet() {
  if (!isVisible_ || !isAppActive_) return;
  switch (loadingState()) {
    case KivoAdLoadingState::synced:
      requestLoad();
      break;
    case KivoAdLoadingState::idle:
      // A set-up that failed unseen, or whose retries ended, starts again once the view is seen.
      startLoaderInitialization();
      break;
    default:
      break;
  }
}

void AdLoadStateManager::scheduleRetryIfAllowed() {
  if (!isVisible_ || !isAppActive_) return;
  retryManager_->scheduleRetry(rawValue(adType_), platform::bindWeak(this, &AdLoadStateManager::handleRetryFired));
}

void AdLoadStateManager::handleRetryFired() {
  if (!isVisible_ || !isAppActive_) return;
  switch (loadingState()) {
    case KivoAdLoadingState::idle:
      startLoaderInitialization();
      break;
    case KivoAdLoadingState::synced:
    case KivoAdLoadingState::received:
      requestLoad();
      break;
    default:
      break;
  }
}

}  // namespace kivo
