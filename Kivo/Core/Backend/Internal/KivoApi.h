#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Kivo/Core/Backend/Internal/NetworkProtocol.h"
#include "Kivo/Core/Backend/Internal/RetryPolicy.h"
#include "Kivo/Core/Networks/Internal/AdProviding.h"
#include "Kivo/Values/Internal/KivoApiProtocol.h"
#include "Kivo/Values/Internal/KivoAppInfo.h"
#include "Kivo/Values/Internal/KivoConfiguration.h"
#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Result.h"
#include "Platform/Json/JsonForward.h"
#include "Platform/Net/URLRequest.h"

namespace kivo {

// The backend client: the app-info fetch (with retries, and at start-up a cached fall-back) and the
// event upload. One per process, owned by the core service and held by the event logger. The
// fetches start on the caller's thread, a background task; every completion runs once, on a
// background thread.
class KivoApi final : public KivoApiProtocol, public std::enable_shared_from_this<KivoApi> {
 public:
  enum class Endpoint { appInfo, analyticsEvents };

  static constexpr const char* kApiPath = "/api/v1";
  static constexpr const char* kCacheKey = "ovt.wymc.LcDbeb";
  static constexpr const char* kMediationPlatform = "admob";
  static constexpr double kRequestTimeout = 60;

  // "/sdk/init" and "GET", "/analytics/events" and "POST".
  static std::string_view path(Endpoint endpoint);
  static std::string_view method(Endpoint endpoint);

  // The API base for a configuration: the backend origin (BackendOrigin::select) + "/api/v1".
  static std::string baseURL(const KivoConfiguration& configuration, const platform::Bundle& bundle);

  static std::shared_ptr<KivoApi> make(std::string baseURL, const KivoConfiguration& configuration,
                                       std::shared_ptr<AdProviding> adProvider,
                                       std::shared_ptr<NetworkProtocol> networkClient,
                                       RetryPolicy retryPolicy = RetryPolicy::startup());

  // Start-up: records the configFetch checkpoint, fetches with the client's policy and, when that
  // fails, falls back to the cached app info (which has no SDK configuration).
  void fetchAppInfo(AppInfoCompletion completion) override;
  // The remote app info with the given policy; every app info it gets replaces the cache.
  void fetchRemoteAppInfo(int maxRetries, double initialDelay, double delayMultiplier,
                          AppInfoCompletion completion) override;
  // One POST of the batch to "/analytics/events"; no retry.
  void sendEvents(std::vector<AdLogEvent> events, SendCompletion completion) override;

  // The request of an endpoint, ready to send (an upload still without its body). Fails with
  // KivoError initializationFailed "Invalid API URL for <path>" when base + path does not parse.
  platform::Result<platform::URLRequest> makeRequest(Endpoint endpoint) const;

  // The attempt loop: up to `maxRetries` attempts, a wait after every failed one (the last too),
  // then NetworkError maxRetriesExceeded. Holds this client weakly: once it is gone, each remaining
  // attempt fails. The completion may run on the caller's thread when no attempt is made.
  void requestWithRetry(int maxRetries, double initialDelay, double delayMultiplier, AppInfoCompletion completion);

  // The app-info cache: the cache form of an app info, every byte XORed with xorKeyByte(service()),
  // under service() in the standard user defaults.
  std::optional<KivoAppInfo> loadCachedAppInfo() const;
  void saveAppInfoToCache(const KivoAppInfo& appInfo) const;
  // The XOR of all UTF-8 bytes of `text`, starting from zero.
  static std::uint8_t xorKeyByte(std::string_view text);
  // In place when handed the bytes.
  static platform::Bytes xorBytes(platform::Bytes bytes, std::uint8_t key);

  // The upload body and its device block.
  static platform::Json eventsPayload(const std::vector<AdLogEvent>& events, std::string_view mediationPlatform);
  static platform::Json deviceInfo();

  const std::string& baseURL() const { return baseURL_; }
  const std::string& appKey() const { return appKey_; }
  const std::shared_ptr<NetworkProtocol>& networkClient() const { return networkClient_; }
  const RetryPolicy& retryPolicy() const { return retryPolicy_; }
  const std::string& service() const { return service_; }

 private:
  KivoApi(std::string baseURL, std::string appKey, std::shared_ptr<AdProviding> adProvider,
          std::shared_ptr<NetworkProtocol> networkClient, RetryPolicy retryPolicy);

  const std::string baseURL_;
  const std::string appKey_;
  const std::shared_ptr<AdProviding> adProvider_;  // held for the client's life; not read here
  const std::shared_ptr<NetworkProtocol> networkClient_;
  const RetryPolicy retryPolicy_;
  const std::string service_ = kCacheKey;
};

}  // namespace kivo
