/*
 * Logs an initialisation and completes it later on the background pool, in the way a scripted
 * behaviour says. That behaviour is one process-wide value, guarded by a mutex and copied at the
 * start of each call, so changing it leaves a completion that is already waiting as it was.
 */
#include "Platform/AdNetworks/ApsSdk.h"

#include <mutex>

#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/ResetRegistry.h"

namespace platform::adnetworks::aps {
namespace {
std::mutex behaviourMutex;
InitBehaviour& behaviour() {
  // Callers hold behaviourMutex. The reset callback locks it again through setInitBehaviour, so it
  // must not run while the mutex is held.
  static InitBehaviour* b = ResetRegistry::keep(new InitBehaviour(), [](InitBehaviour&) { setInitBehaviour({}); });
  return *b;
}
}  // namespace

void setInitBehaviour(InitBehaviour next) {
  std::lock_guard lock(behaviourMutex);
  behaviour() = std::move(next);
}

void initialize(const std::string& appKey, const InitConfiguration& configuration, InitCompletion completion) {
  NetworkCallLog::shared().record("APS", "initialize",
                                  "appKey=" + appKey + ";mraidPolicy=" + std::to_string(configuration.mraidPolicy) +
                                      ";useGeoLocation=" + (configuration.useGeoLocation ? "true" : "false") +
                                      ";testMode=" + (configuration.testMode ? "true" : "false") +
                                      ";logLevel=" + std::to_string(configuration.logLevel));
  InitBehaviour current;
  {
    std::lock_guard lock(behaviourMutex);
    current = behaviour();
  }
  // The completion is dropped uncalled, yet the call is in the log.
  if (current.neverCompletes) return;
  BackgroundPool::shared().postDelayed(TaskPriority::utility, current.latency,
                                       [completion = std::move(completion), error = current.error] {
                                         if (completion) completion(error);
                                       });
}

}  // namespace platform::adnetworks::aps
