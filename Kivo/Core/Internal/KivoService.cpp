#include "Kivo/Core/Internal/KivoService.h"

#include "Kivo/Core/Internal/ConfigurationFile.h"
#include "Kivo/Telemetry/Internal/AdEventLogger.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Platform/Base/BindWeak.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"

namespace kivo {
namespace {

constexpr int kResyncMaxRetries = 3;
constexpr double kResyncInitialDelay = 0.5;
constexpr double kResyncDelayMultiplier = 1.0;

void completeOnMain(KivoService::Completion completion, KivoErrorPtr error) {
  platform::MainQueue::async([completion = std::move(completion), error = std::move(error)] { completion(error); });
}

}  // namespace

KivoService::KivoService(KivoConfiguration config, std::shared_ptr<AdProviding> adProvider,
                         std::shared_ptr<KivoApiProtocol> kivoApi, KivoErrorPtr startupError)
    : config_(std::move(config)),
      adProvider_(std::move(adProvider)),
      kivoApi_(std::move(kivoApi)),
      startupError_(std::move(startupError)) {}

std::shared_ptr<KivoService> KivoService::makeConfigured(KivoConfiguration config,
                                                         std::shared_ptr<AdProviding> adProvider,
                                                         std::shared_ptr<KivoApiProtocol> kivoApi,
                                                         const std::string& encryptionSecret) {
  auto service = std::make_shared<KivoService>(std::move(config), std::move(adProvider), kivoApi, nullptr);
  AdEventLogger::setShared(std::make_shared<AdEventLogger>(kivoApi, encryptionSecret));
  // Markers follow the configuration the previous run received; this run's only takes effect at
  // the next launch.
  std::optional<SdkConfig> saved;
  if (auto location = CrashMarkerStore::markerFileURL(CrashMarkerStore::kSdkConfigFileName)) {
    saved = CrashMarkerStore::readSdkConfig(*location);
  }
  CrashMarkerStore::setMarkerCheckpointsEnabled(saved && saved->enableMarkerCheckpoints);
  return service;
}

std::shared_ptr<KivoService> KivoService::makeUnconfigured(KivoErrorPtr startupError,
                                                           std::shared_ptr<AdProviding> adProvider,
                                                           std::shared_ptr<KivoApiProtocol> kivoApi) {
  return std::make_shared<KivoService>(KivoConfiguration::empty(), std::move(adProvider), std::move(kivoApi),
                                       std::move(startupError));
}

platform::Result<KivoConfiguration> KivoService::loadConfigurationFile(const std::string& appKey) {
  return kivo::loadConfigurationFile(appKey);
}

platform::Publisher<std::optional<KivoAppInfo>, platform::ErrorPtr> KivoService::appInfoPublisher() const {
  return appInfoSubject_.publisher();
}

void KivoService::initializeService(const std::weak_ptr<KivoService>& weakService, PrivacySettings privacySettings,
                                    Completion completion) {
  auto service = weakService.lock();
  if (!service) return completeOnMain(std::move(completion), KivoError::initializationFailed());
  if (service->startupError_) return completeOnMain(std::move(completion), service->startupError_);
  service->runStartUp(std::move(privacySettings), std::move(completion));
}

void KivoService::runStartUp(PrivacySettings privacySettings, Completion completion) {
  // The strong reference taken at the start holds the service until the start-up has finished.
  kivoApi_->fetchAppInfo([self = shared_from_this(), privacySettings = std::move(privacySettings),
                          completion = std::move(completion)](platform::Result<KivoAppInfo> fetched) mutable {
    if (!fetched) return completeOnMain(std::move(completion), KivoError::initializationFailed());
    self->appInfoSubject_.send(fetched.value());
    if (const auto& sdkConfig = fetched->sdkConfig) {
      if (auto location = CrashMarkerStore::markerFileURL(CrashMarkerStore::kSdkConfigFileName)) {
        CrashMarkerStore::writeSdkConfig(sdkConfig->enableMarkerCheckpoints, *location);
      }
    }
    CrashMarkerStore::recordCheckpoint(CrashMarkerCheckpoint::adNetworkInit,
                                       CheckpointMetadata{CheckpointMetadata::AdNetworkInit{"start"}});
    self->adProvider_->initializeAdNetworks(self->config_, privacySettings, [self, completion]() mutable {
      // Back off the main thread for the rest of the body, as after any awaited main-thread step.
      platform::BackgroundPool::shared().post(platform::TaskPriority::userInitiated,
                                              [self, completion = std::move(completion)]() mutable {
                                                CrashMarkerStore::removeFlagFile(CrashMarkerCheckpoint::adNetworkInit);
                                                completeOnMain(std::move(completion), nullptr);
                                              });
    });
  });
}

std::optional<std::string> KivoService::apsSlotUUID(KivoAdFormat format) const {
  if (!config_.apsSlotUUIDs) return std::nullopt;
  for (const auto& slot : *config_.apsSlotUUIDs) {
    if (slot.type == rawValue(format)) return slot.uuid;
  }
  return std::nullopt;
}

void KivoService::resync(const std::string& unitId) {
  if (startupError_) return;
  if (syncAppInfo_.exchange(true)) return;  // one resync at a time; its result serves every asker
  platform::BackgroundPool::shared().post(
      platform::TaskPriority::userInitiated, platform::bindWeak(this, [unitId](KivoService& service) {
        CrashMarkerStore::recordCheckpoint(CrashMarkerCheckpoint::adUnitsResync,
                                           CheckpointMetadata{CheckpointMetadata::Resync{unitId}});
        service.kivoApi_->fetchRemoteAppInfo(
            kResyncMaxRetries, kResyncInitialDelay, kResyncDelayMultiplier,
            [self = service.shared_from_this()](platform::Result<KivoAppInfo> fetched) {
              if (fetched) self->appInfoSubject_.send(fetched.value());
              CrashMarkerStore::removeFlagFile(CrashMarkerCheckpoint::adUnitsResync);
              self->syncAppInfo_.store(false);
            });
      }));
}

}  // namespace kivo
