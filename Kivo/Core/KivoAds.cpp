#include "Kivo/Core/KivoAds.h"

#include "Kivo/Core/Backend/Internal/KivoApi.h"
#include "Kivo/Core/Backend/Internal/NetworkClient.h"
#include "Kivo/Core/Internal/ConfigurationFile.h"
#include "Kivo/Core/Internal/KivoAdsInternal.h"
#include "Kivo/Core/Internal/KivoKeyManager.h"
#include "Kivo/Core/Networks/Internal/KivoAdProvider.h"
#include "Kivo/Telemetry/Internal/AppLifecycleObserver.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Kivo/Values/Internal/ProcessWide.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Device.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/MainThreadCheck.h"

namespace kivo {

namespace {

ProcessWide<KivoAds>& instance() {
  static auto* holder = new ProcessWide<KivoAds>();
  return *holder;
}

}  // namespace

KivoAds& KivoAds::shared() {
  // Assembly happens inside the guard: concurrent first readers wait for it and share the result.
  return *instance().get([] { return std::shared_ptr<KivoAds>(new KivoAds()); });
}

KivoAds::KivoAds() : service_(KivoAdsInternal::makeKivoService(std::make_shared<KivoAdProvider>())) {}

KivoLogLevel KivoAds::logLevel() const { return KivoLogger::currentLevel(); }

void KivoAds::setLogLevel(KivoLogLevel level) { KivoLogger::setCurrentLevel(level); }

void KivoAds::initialized(std::function<void(KivoErrorPtr)> completion) {
  const std::shared_ptr<KivoService> service = service_;
  if (KivoErrorPtr error = service->startupError()) {
    // Unconfigured: no step runs and nothing leaves the device; the host still hears back later.
    platform::MainQueue::async([completion = std::move(completion), error] {
      PLATFORM_DCHECK_MAIN_THREAD();
      if (completion) completion(error);
    });
    return;
  }
  // The report comes first, or it would take this run's own start-up marker for a crash.
  CrashMarkerStore::reportPreviousSessionCrashes();
  CrashMarkerStore::recordCheckpoint(CrashMarkerCheckpoint::sdkInit, std::nullopt);
  AppLifecycleObserver::shared();
  PrivacySettings snapshot = KivoAdsInternal::privacySnapshot(*this);

  auto wrapper = [completion = std::move(completion)](KivoErrorPtr error) {
    PLATFORM_DCHECK_MAIN_THREAD();
    CrashMarkerStore::removeFlagFile(CrashMarkerCheckpoint::sdkInit);
    if (completion) completion(error);
  };
  platform::BackgroundPool::shared().post(
      platform::TaskPriority::userInitiated,
      [weak = std::weak_ptr<KivoService>(service), snapshot = std::move(snapshot), wrapper = std::move(wrapper)] {
        KivoService::initializeService(weak, snapshot, wrapper);
      });
}

std::shared_ptr<KivoService> KivoAdsInternal::core(const KivoAds& ads) { return ads.service_; }

std::shared_ptr<KivoService> KivoAdsInternal::makeKivoService(std::shared_ptr<KivoAdProvider> adProvider) {
  const std::string appKey = KivoKeyManager::shared()->appKey();
  KivoErrorPtr startupError;
  KivoConfiguration configuration = KivoConfiguration::empty();
  if (appKey.empty()) {
    startupError = KivoError::make(KivoError::Code::initializationFailed, missingAppKeyMessage());
  } else if (auto loaded = KivoService::loadConfigurationFile(appKey)) {
    configuration = std::move(loaded).value();
  } else {
    startupError = KivoError::make(KivoError::Code::initializationFailed, loaded.error()->localizedDescription());
  }
  if (startupError) KivoLogger::log(startupError->message(), KivoLogLevel::error);

  auto networkClient = std::make_shared<NetworkClient>();
  auto kivoApi = KivoApi::make(KivoApi::baseURL(configuration, *platform::Bundle::main()), configuration, adProvider,
                               networkClient, RetryPolicy::startup());
  if (startupError) return KivoService::makeUnconfigured(startupError, std::move(adProvider), std::move(kivoApi));
  return KivoService::makeConfigured(std::move(configuration), std::move(adProvider), std::move(kivoApi), appKey);
}

PrivacySettings KivoAdsInternal::privacySnapshot(const KivoAds& ads) {
  const auto device = platform::Device::current();
  // Before iOS 14.5 the system has no tracking prompt: tracking counts as authorized.
  const bool tracking = !device->isSystemVersionAtLeast(14, 5, 0) ||
                        device->trackingAuthorizationStatus() == platform::TrackingAuthorizationStatus::authorized;
  return PrivacySettings{ads.hasUserConsent,    ads.doNotSell,  tracking,
                         ads.gdprConsentString, ads.ccpaString, ads.isTaggedForChildDirectedTreatment};
}

}  // namespace kivo
