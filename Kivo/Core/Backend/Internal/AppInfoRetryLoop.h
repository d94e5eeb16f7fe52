#pragma once

#include <memory>

#include "Kivo/Core/Backend/Internal/NetworkProtocol.h"
#include "Kivo/Core/Backend/Internal/RetryPolicy.h"
#include "Kivo/Values/Internal/KivoApiProtocol.h"
#include "Platform/Runtime/Duration.h"

namespace kivo {

class KivoApi;

// One run of the app-info attempt loop, kept alive by the step in flight (a send or a wait). It
// holds the client weakly: each attempt takes it only to build the request and reach its HTTP client.
class AppInfoRetryLoop final : public std::enable_shared_from_this<AppInfoRetryLoop> {
 public:
  static void start(std::weak_ptr<KivoApi> api, RetryPolicy policy, KivoApiProtocol::AppInfoCompletion completion);

  AppInfoRetryLoop(std::weak_ptr<KivoApi> api, RetryPolicy policy, KivoApiProtocol::AppInfoCompletion completion);

 private:
  void attempt();
  void received(platform::Result<NetworkReply> reply);
  // Every failed attempt, the last included, is followed by a wait.
  void attemptFailed();
  void giveUp();

  const std::weak_ptr<KivoApi> api_;
  const RetryPolicy policy_;
  const KivoApiProtocol::AppInfoCompletion completion_;
  platform::Duration delay_;
  int attempts_ = 0;
};

}  // namespace kivo
