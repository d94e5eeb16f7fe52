#include "Kivo/Core/Backend/Internal/AppInfoRetryLoop.h"

#include <string>

#include "Kivo/Core/Backend/Internal/KivoApi.h"
#include "Kivo/Core/Backend/Internal/NetworkError.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/Runtime/BackgroundPool.h"

namespace kivo {

void AppInfoRetryLoop::start(std::weak_ptr<KivoApi> api, RetryPolicy policy,
                             KivoApiProtocol::AppInfoCompletion completion) {
  auto loop = std::make_shared<AppInfoRetryLoop>(std::move(api), policy, std::move(completion));
  if (policy.maxRetries <= 0) return loop->giveUp();
  loop->attempt();
}

AppInfoRetryLoop::AppInfoRetryLoop(std::weak_ptr<KivoApi> api, RetryPolicy policy,
                                   KivoApiProtocol::AppInfoCompletion completion)
    : api_(std::move(api)), policy_(policy), completion_(std::move(completion)), delay_(policy.initialDelay) {}

void AppInfoRetryLoop::attempt() {
  // A gone client, a bad URL, a transfer or a decoding error each fails the attempt; the reason is
  // dropped, as only the number of attempts is reported in the end.
  const auto api = api_.lock();
  if (!api) return attemptFailed();
  auto request = api->makeRequest(KivoApi::Endpoint::appInfo);
  if (!request) return attemptFailed();
  api->networkClient()->send(
      std::move(request).value(),
      [self = shared_from_this()](platform::Result<NetworkReply> reply) { self->received(std::move(reply)); });
}

void AppInfoRetryLoop::received(platform::Result<NetworkReply> reply) {
  if (!reply) return attemptFailed();
  platform::Result<KivoAppInfo> appInfo = KivoAppInfo::decode(reply->body);
  if (!appInfo) return attemptFailed();
  completion_(std::move(appInfo));
}

void AppInfoRetryLoop::attemptFailed() {
  platform::BackgroundPool::shared().postDelayed(platform::TaskPriority::userInitiated, delay_,
                                                 [self = shared_from_this()] {
                                                   if (++self->attempts_ == self->policy_.maxRetries) {
                                                     return self->giveUp();
                                                   }
                                                   self->delay_ *= self->policy_.delayMultiplier;
                                                   self->attempt();
                                                 });
}

void AppInfoRetryLoop::giveUp() {
  KivoLogger::log("NetworkClient: Max retries exceeded " + std::to_string(policy_.maxRetries), KivoLogLevel::error);
  completion_(platform::ErrorPtr(NetworkError::maxRetriesExceeded(policy_.maxRetries)));
}

}  // namespace kivo
