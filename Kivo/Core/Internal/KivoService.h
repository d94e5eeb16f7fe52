#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Kivo/Core/Internal/KivoServiceProtocol.h"
#include "Kivo/Core/Networks/Internal/AdProviding.h"
#include "Kivo/Core/Networks/Internal/PrivacySettings.h"
#include "Kivo/Values/Internal/KivoApiProtocol.h"
#include "Kivo/Values/Internal/KivoConfiguration.h"
#include "Kivo/Values/KivoError.h"
#include "Platform/Reactive/CurrentValueSubject.h"

namespace kivo {

// The core service: holds the decrypted configuration, the ad provider and the backend client,
// publishes the app info, runs the body of start-up and resynchronises the app info on demand.
// One per process, owned by KivoAds.
class KivoService final : public KivoServiceProtocol, public std::enable_shared_from_this<KivoService> {
 public:
  using Completion = std::function<void(KivoErrorPtr)>;

  // A configured core: also makes the process-wide event logger and sets the crash-marker switch
  // from the previous run's saved SDK configuration.
  static std::shared_ptr<KivoService> makeConfigured(KivoConfiguration config, std::shared_ptr<AdProviding> adProvider,
                                                     std::shared_ptr<KivoApiProtocol> kivoApi,
                                                     const std::string& encryptionSecret);
  // An unconfigured core (no app key, or no usable configuration file): empty configuration, no
  // event logger, markers off, no request ever made; start-up completes with `startupError`.
  static std::shared_ptr<KivoService> makeUnconfigured(KivoErrorPtr startupError,
                                                       std::shared_ptr<AdProviding> adProvider,
                                                       std::shared_ptr<KivoApiProtocol> kivoApi);

  static platform::Result<KivoConfiguration> loadConfigurationFile(const std::string& appKey);

  // The body of the start-up task, on the background thread that runs it. Holds the service
  // weakly; `completion` runs once, on the main thread.
  static void initializeService(const std::weak_ptr<KivoService>& service, PrivacySettings privacySettings,
                                Completion completion);

  const KivoConfiguration& config() const { return config_; }
  const KivoErrorPtr& startupError() const { return startupError_; }
  const std::shared_ptr<KivoApiProtocol>& kivoApi() const { return kivoApi_; }

  platform::Publisher<std::optional<KivoAppInfo>, platform::ErrorPtr> appInfoPublisher() const override;
  std::shared_ptr<AdProviding> adProvider() const override { return adProvider_; }
  std::optional<std::string> apsSlotUUID(KivoAdFormat format) const override;
  void resync(const std::string& unitId) override;

  KivoService(KivoConfiguration config, std::shared_ptr<AdProviding> adProvider,
              std::shared_ptr<KivoApiProtocol> kivoApi, KivoErrorPtr startupError);

 private:
  void runStartUp(PrivacySettings privacySettings, Completion completion);

  const KivoConfiguration config_;
  const std::shared_ptr<AdProviding> adProvider_;
  platform::CurrentValueSubject<std::optional<KivoAppInfo>, platform::ErrorPtr> appInfoSubject_{std::nullopt};
  const std::shared_ptr<KivoApiProtocol> kivoApi_;
  std::atomic<bool> syncAppInfo_{false};
  const KivoErrorPtr startupError_;
};

}  // namespace kivo
