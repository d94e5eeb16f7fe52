#include "Kivo/Core/Backend/Internal/KivoApi.h"

#include <utility>

#include "Kivo/Core/Backend/Internal/AppInfoRetryLoop.h"
#include "Kivo/Core/Backend/Internal/BackendOrigin.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Kivo/Values/Internal/KivoSdkVersion.h"
#include "Kivo/Values/KivoError.h"
#include "Platform/Foundation/Device.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Json/JsonCoding.h"
#include "Platform/Runtime/BackgroundPool.h"

namespace kivo {
namespace {

using platform::TaskPriority;

void recordConfigFetch(StageResult remote, std::optional<CacheStageResult> cache) {
  CrashMarkerStore::recordCheckpoint(CrashMarkerCheckpoint::configFetch,
                                     CheckpointMetadata{CheckpointMetadata::ConfigFetch{{remote, cache}}});
}

// Completions never run on the caller's thread, which may be the main thread.
void completeInBackground(KivoApiProtocol::SendCompletion completion, platform::ErrorPtr error) {
  platform::BackgroundPool::shared().post(
      TaskPriority::defaultPriority,
      [completion = std::move(completion), error = std::move(error)] { completion(error); });
}

}  // namespace

std::string_view KivoApi::path(Endpoint endpoint) {
  return endpoint == Endpoint::appInfo ? "/sdk/init" : "/analytics/events";
}

std::string_view KivoApi::method(Endpoint endpoint) { return endpoint == Endpoint::appInfo ? "GET" : "POST"; }

std::string KivoApi::baseURL(const KivoConfiguration& configuration, const platform::Bundle& bundle) {
  return BackendOrigin::select(configuration.environment, bundle) + kApiPath;
}

std::shared_ptr<KivoApi> KivoApi::make(std::string baseURL, const KivoConfiguration& configuration,
                                       std::shared_ptr<AdProviding> adProvider,
                                       std::shared_ptr<NetworkProtocol> networkClient, RetryPolicy retryPolicy) {
  return std::shared_ptr<KivoApi>(new KivoApi(std::move(baseURL), configuration.appKey, std::move(adProvider),
                                              std::move(networkClient), retryPolicy));
}

KivoApi::KivoApi(std::string baseURL, std::string appKey, std::shared_ptr<AdProviding> adProvider,
                 std::shared_ptr<NetworkProtocol> networkClient, RetryPolicy retryPolicy)
    : baseURL_(std::move(baseURL)),
      appKey_(std::move(appKey)),
      adProvider_(std::move(adProvider)),
      networkClient_(std::move(networkClient)),
      retryPolicy_(retryPolicy) {}

platform::Result<platform::URLRequest> KivoApi::makeRequest(Endpoint endpoint) const {
  const std::string endpointPath(path(endpoint));
  auto url = platform::URL::fromString(baseURL_ + endpointPath);
  if (!url) {
    return platform::ErrorPtr(
        KivoError::make(KivoError::Code::initializationFailed, "Invalid API URL for " + endpointPath));
  }
  platform::URLRequest request(std::move(*url), platform::URLRequestCachePolicy::useProtocolCachePolicy,
                               kRequestTimeout);
  request.httpMethod = method(endpoint);
  if (request.httpMethod == "POST") request.setValue("application/json", "Content-Type");
  request.setValue(appKey_, "Kivo-App-Key");
  request.setValue(kivoSdkVersion, "Sdk-Version");
  // The app key goes to the backend's origin only; a redirect elsewhere fails the request.
  request.followsRedirectsToOtherOrigins = false;
  return request;
}

// Both fetches run in the caller's task (the start-up or a resynchronisation, already off the main
// thread) and hold the client for their whole run, as a caller awaiting them would; only the attempt
// loop inside holds it weakly.
void KivoApi::fetchAppInfo(AppInfoCompletion completion) {
  recordConfigFetch(StageResult::inProgress, std::nullopt);
  fetchRemoteAppInfo(
      retryPolicy_.maxRetries, retryPolicy_.initialDelay, retryPolicy_.delayMultiplier,
      [self = shared_from_this(), completion = std::move(completion)](platform::Result<KivoAppInfo> fetched) {
        if (fetched) {
          CrashMarkerStore::removeFlagFile(CrashMarkerCheckpoint::configFetch);
          return completion(std::move(fetched));
        }
        recordConfigFetch(StageResult::failure, CacheStageResult::load(StageResult::inProgress));
        std::optional<KivoAppInfo> cached = self->loadCachedAppInfo();
        CrashMarkerStore::removeFlagFile(CrashMarkerCheckpoint::configFetch);
        if (cached) return completion(std::move(*cached));
        completion(fetched.error());
      });
}

void KivoApi::fetchRemoteAppInfo(int maxRetries, double initialDelay, double delayMultiplier,
                                 AppInfoCompletion completion) {
  requestWithRetry(
      maxRetries, initialDelay, delayMultiplier,
      [self = shared_from_this(), completion = std::move(completion)](platform::Result<KivoAppInfo> fetched) {
        if (!fetched) return completion(std::move(fetched));
        recordConfigFetch(StageResult::success, CacheStageResult::save(StageResult::inProgress));
        self->saveAppInfoToCache(fetched.value());
        CrashMarkerStore::removeFlagFile(CrashMarkerCheckpoint::configFetch);
        completion(std::move(fetched));
      });
}

void KivoApi::requestWithRetry(int maxRetries, double initialDelay, double delayMultiplier,
                               AppInfoCompletion completion) {
  AppInfoRetryLoop::start(weak_from_this(), RetryPolicy{maxRetries, initialDelay, delayMultiplier},
                          std::move(completion));
}

std::optional<KivoAppInfo> KivoApi::loadCachedAppInfo() const {
  std::optional<platform::Bytes> stored = platform::UserDefaults::standard()->data(service_);
  if (!stored) return std::nullopt;
  platform::Result<KivoAppInfo> decoded = KivoAppInfo::decode(xorBytes(std::move(*stored), xorKeyByte(service_)));
  if (!decoded) {
    KivoLogger::log("Failed to decode ad units from cache: " + decoded.error()->localizedDescription(),
                    KivoLogLevel::error);
    return std::nullopt;
  }
  return std::move(decoded).value();
}

void KivoApi::saveAppInfoToCache(const KivoAppInfo& appInfo) const {
  platform::Result<platform::Bytes> encoded = platform::encodeJson(appInfo);
  if (!encoded) {
    KivoLogger::log("Failed to encode ad units for cache: " + encoded.error()->localizedDescription(),
                    KivoLogLevel::error);
    return;
  }
  // A failed write keeps the value in memory for this process; nothing more to do about it here.
  (void)platform::UserDefaults::standard()->set(service_, xorBytes(std::move(encoded).value(), xorKeyByte(service_)));
}

std::uint8_t KivoApi::xorKeyByte(std::string_view text) {
  std::uint8_t key = 0;
  for (const char byte : text) key ^= static_cast<std::uint8_t>(byte);
  return key;
}

platform::Bytes KivoApi::xorBytes(platform::Bytes bytes, std::uint8_t key) {
  for (std::uint8_t& byte : bytes) byte ^= key;
  return bytes;
}

void KivoApi::sendEvents(std::vector<AdLogEvent> events, SendCompletion completion) {
  platform::Result<platform::URLRequest> request = makeRequest(Endpoint::analyticsEvents);
  if (!request) return completeInBackground(std::move(completion), request.error());
  platform::Result<platform::Bytes> body = platform::writeJson(eventsPayload(events, kMediationPlatform));
  if (!body) return completeInBackground(std::move(completion), body.error());
  request.value().httpBody = std::move(body).value();

  platform::BackgroundPool::shared().post(
      TaskPriority::defaultPriority,
      [weak = weak_from_this(), request = std::move(request).value(), completion = std::move(completion)]() mutable {
        auto self = weak.lock();
        if (!self) {
          return completion(
              platform::ErrorPtr(KivoError::make(KivoError::Code::initializationFailed, "API instance deallocated")));
        }
        self->networkClient_->send(
            std::move(request), [completion = std::move(completion)](platform::Result<NetworkReply> sent) {
              if (sent) return completion(platform::Result<void>());
              KivoLogger::log("Failed to send request: " + sent.error()->localizedDescription(), KivoLogLevel::error);
              completion(sent.error());
            });
      });
}

platform::Json KivoApi::eventsPayload(const std::vector<AdLogEvent>& events, std::string_view mediationPlatform) {
  platform::Json elements = platform::Json::array();
  for (const AdLogEvent& event : events) elements.push_back(event.uploadElement());

  platform::Json body = platform::Json::object();
  body["sdkVersion"] = kivoSdkVersion;
  body["events"] = std::move(elements);
  body["device"] = deviceInfo();
  if (const std::optional<std::string> region = platform::Device::current()->regionCode()) body["country"] = *region;
  body["mediationPlatform"] = std::string(mediationPlatform);
  return body;
}

platform::Json KivoApi::deviceInfo() {
  const auto device = platform::Device::current();
  const std::optional<platform::Uuid> vendor = device->identifierForVendor();
  platform::Json info = platform::Json::object();
  info["deviceId"] = vendor ? vendor->uuidString() : std::string();
  info["idfa"] = device->advertisingIdentifier().uuidString();
  info["idfv"] = vendor ? platform::Json(vendor->uuidString()) : platform::Json(nullptr);
  info["os"] = "iOS";
  info["osVersion"] = device->systemVersion();
  return info;
}

}  // namespace kivo
