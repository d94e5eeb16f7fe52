#include "Kivo/Formats/Shared/Internal/AdRetryManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/Base/BindWeak.h"
#include "Platform/Runtime/MainThreadCheck.h"

namespace kivo {

AdRetryManager::AdRetryManager(AdRetryPolicy policy) : policy_(policy) {}

void AdRetryManager::scheduleRetry(std::string_view tag, std::function<void()> action) {
  PLATFORM_DCHECK_MAIN_THREAD();
  if (retryCount_ >= policy_.maxRequestRetryCount) {
    KivoLogger::log(
        "🚫 " + std::string(tag) + " 최대 재시도 횟수 초과 - 단위 총 " + std::to_string(retryCount_) + "회 시도 후 포기",
        KivoLogLevel::error);
    retryCount_ = 0;
    return;
  }
  const platform::Duration delay = std::min(policy_.baseDelay * std::pow(1.5, retryCount_), policy_.maxDelay);
  startRetryTimer(delay, std::move(action));
}

void AdRetryManager::cancelRetry() {
  PLATFORM_DCHECK_MAIN_THREAD();
  retryTimer_.stop();
}

void AdRetryManager::startRetryTimer(platform::Duration delay, std::function<void()> action) {
  // Common modes: a retry also fires while the user scrolls.
  retryTimer_.start(
      delay,
      platform::bindWeak(this, [action = std::move(action)](AdRetryManager& self) { self.handleRetryTimer(action); }),
      platform::TimerMode::common);
}

void AdRetryManager::handleRetryTimer(const std::function<void()>& action) {
  action();
  ++retryCount_;
  // Whatever the action armed meanwhile goes too: one retry per firing.
  retryTimer_.stop();
}

}  // namespace kivo
