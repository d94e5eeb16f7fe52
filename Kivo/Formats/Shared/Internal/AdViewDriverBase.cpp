#include "Kivo/Formats/Shared/Internal/AdViewDriverBase.h"

#include <string>

#include "Kivo/Core/Internal/AdLoadPhase.h"
#include "Kivo/Formats/Shared/Internal/AdCallbackCheckpoint.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/KivoAdListenerInternal.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/Runtime/MainThreadCheck.h"

namespace kivo {

AdViewDriverBase::AdViewDriverBase(AdViewFamily family, KivoAdUnit unit, bool autoLoad)
    : family_(family),
      unit_(std::move(unit)),
      autoLoad_(autoLoad),
      listener_(std::make_shared<KivoAdListener<KivoAdUnit>>()) {}

AdViewDriverBase::~AdViewDriverBase() = default;

AdRefreshCoordinator& AdViewDriverBase::coordinator() {
  if (!coordinator_) coordinator_ = AdRefreshCoordinator::make(view_);
  return *coordinator_;
}

AdLoadStateManager& AdViewDriverBase::adStateManager() {
  if (!adStateManager_) adStateManager_ = std::make_shared<AdLoadStateManager>(family_.adType);
  return *adStateManager_;
}

void AdViewDriverBase::start(std::weak_ptr<platform::ui::View> view) {
  PLATFORM_DCHECK_MAIN_THREAD();
  view_ = std::move(view);
  configureStateManager();
  adStateManager().startLoaderInitialization();
}

void AdViewDriverBase::configureStateManager() {
  auto& manager = adStateManager();
  manager.initLoaderAction = whileViewExists(*this, [](AdViewDriverBase& self) { self.initLoader(); });
  auto performAdLoad =
      whileViewExists(*this, [](AdViewDriverBase& self, bool& started) { started = self.performAdLoad(); });
  manager.performAdLoadAction = [performAdLoad]() mutable {
    bool started = false;  // stays false once the view is gone
    performAdLoad(started);
    return started;
  };
  manager.bindToCoordinator(coordinator());
}

void AdViewDriverBase::finishLoaderInitialization(bool loadStarted) {
  adStateManager().loaderInitializationSucceeded(loadStarted);
}

void AdViewDriverBase::handleLoaderInitializationFailed(const KivoErrorPtr& error) {
  PLATFORM_DCHECK_MAIN_THREAD();
  completeAdLoadOnResult();
  if (const auto onAdLoadFail = listener_->onAdLoadFail) onAdLoadFail(error);
  adStateManager().loaderInitializationFailed(error);
}

void AdViewDriverBase::completeAdLoadOnResult() const {
  if (family_.completesAdLoadOnResults) CrashMarkerStore::completeAdLoad(unit_.unitId);
}

void AdViewDriverBase::loadAd() {
  PLATFORM_DCHECK_MAIN_THREAD();
  hasEverLoadedAd_ = true;
  coordinator().stopRefreshTimer();
  adStateManager().requestLoad();
}

void AdViewDriverBase::evaluateVisibility() {
  if (coordinator_) coordinator_->evaluateVisibility();
}

bool AdViewDriverBase::performAdLoad() {
  if (!hasLoader()) {
    adStateManager().loadFailed(KivoError::make(KivoError::Code::adLoadFailed, "Loader not initialized"));
    return false;
  }
  if (!autoLoad_ && !hasEverLoadedAd_) return false;
  startLoad(LoadTrigger::stateMachine);
  return true;
}

void AdViewDriverBase::handleRefresh() {
  if (!autoLoad_ && !hasEverLoadedAd_) return;
  if (!hasLoader()) return;
  // One load at a time on one loader: a refresh that meets a load in flight leaves it to that load.
  if (!adStateManager().claimLoad()) return;
  startLoad(LoadTrigger::refresh);
}

void AdViewDriverBase::handleAdLoaded(const std::optional<KivoAdInfo>& adInfo, const std::function<void()>& render) {
  PLATFORM_DCHECK_MAIN_THREAD();
  completeAdLoadOnResult();
  KivoLogger::log("✅ " + std::string(rawValue(family_.adType)) + " 광고 로드 성공 - 단위ID: " + unit_.unitId,
                  KivoLogLevel::debug);
  adStateManager().loadSucceeded();
  if (render) render();
  withAdCallbackCheckpoint("onAdLoadSuccess", adInfo, [&] {
    if (const auto onAdLoadSuccess = listener_->onAdLoadSuccess) onAdLoadSuccess(unit_, adInfo);
  });
}

void AdViewDriverBase::handleAdLoadFailed(const platform::ErrorPtr& error) {
  PLATFORM_DCHECK_MAIN_THREAD();
  completeAdLoadOnResult();
  auto kivoError = platform::errorAs<KivoError>(error);
  const std::string text = kivoError ? kivoError->debugDescription() : error ? error->localizedDescription() : "";
  if (!kivoError) kivoError = KivoError::unspecified();
  KivoLogger::log(
      "❌ " + std::string(rawValue(family_.adType)) + " 광고 로드 실패 - 단위ID: " + unit_.unitId + ", 에러: " + text,
      KivoLogLevel::debug);
  adStateManager().loadFailed(kivoError);
  withAdCallbackCheckpoint("onAdLoadFail", std::nullopt, [&] {
    if (const auto onAdLoadFail = listener_->onAdLoadFail) onAdLoadFail(kivoError);
  });
}

void AdViewDriverBase::handleAdClick(const std::optional<KivoAdInfo>& adInfo) {
  PLATFORM_DCHECK_MAIN_THREAD();
  KivoLogger::log(std::string(displayName(family_.adType)) + " Ad clicked " + unit_.unitId, KivoLogLevel::debug);
  withAdCallbackCheckpoint("onAdClicked", adInfo, [&] {
    if (const auto onAdClicked = listener_->onAdClicked) onAdClicked(adInfo);
  });
}

void AdViewDriverBase::handleAdImpression(const std::optional<KivoAdInfo>& adInfo) {
  PLATFORM_DCHECK_MAIN_THREAD();
  KivoLogger::log(std::string(displayName(family_.adType)) + " Ad Impression " + unit_.unitId, KivoLogLevel::debug);
  withAdCallbackCheckpoint("onAdImpression", family_.impressionMarkerHasAdInfo ? adInfo : std::nullopt, [&] {
    if (const auto onAdImpression = listener_->onAdImpression) onAdImpression(adInfo);
  });
  // Each impression gives the ad its full interval on screen.
  coordinator().stopRefreshTimer();
  coordinator().startRefreshTimer();
}

void AdViewDriverBase::wireLoaderListener(KivoAdListener<void>& loaderListener, bool withLoadResults) {
  if (withLoadResults) {
    loaderListener.onAdLoadSuccess = whileViewExists(
        *this, [](AdViewDriverBase& self, const std::optional<KivoAdInfo>& adInfo) { self.handleAdLoaded(adInfo); });
    loaderListener.onAdLoadFail = whileViewExists(
        *this, [](AdViewDriverBase& self, const KivoErrorPtr& error) { self.handleAdLoadFailed(error); });
  }
  loaderListener.onAdClicked = whileViewExists(
      *this, [](AdViewDriverBase& self, const std::optional<KivoAdInfo>& adInfo) { self.handleAdClick(adInfo); });
  loaderListener.onAdImpression = whileViewExists(
      *this, [](AdViewDriverBase& self, const std::optional<KivoAdInfo>& adInfo) { self.handleAdImpression(adInfo); });
  // The plugin's forwarder hops to the main thread and takes the plugin of that moment.
  installPluginForwarder(loaderListener);
}

void AdViewDriverBase::trackLoadStart() const {
  trackAdLoadPhase(unit_.unitId, "start");
  trackAdLoadPhase(unit_.unitId, "load");
}

}  // namespace kivo
