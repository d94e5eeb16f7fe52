#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "Kivo/Formats/Shared/Internal/AdRetryPolicy.h"
#include "Platform/Runtime/Duration.h"
#include "Platform/Runtime/OneShotTimer.h"

namespace kivo {

// The back-off timer of one ad view's retries, on the main thread. At most one retry is pending;
// the count is of retries fired since it was last reset. Hold it in a std::shared_ptr: the timer
// holds it weakly.
class AdRetryManager final : public std::enable_shared_from_this<AdRetryManager> {
 public:
  explicit AdRetryManager(AdRetryPolicy policy = {});

  // Arms the next retry of the back-off, or, once the limit is reached, writes the give-up line
  // (tagged with `tag`), starts the count again and arms nothing.
  void scheduleRetry(std::string_view tag, std::function<void()> action);
  void cancelRetry();

  bool isRetryPending() const { return retryTimer_.isRunning(); }
  int retryCount() const { return retryCount_; }
  void resetRetryCount() { retryCount_ = 0; }
  const AdRetryPolicy& policy() const { return policy_; }

 private:
  void startRetryTimer(platform::Duration delay, std::function<void()> action);
  void handleRetryTimer(const std::function<void()>& action);

  platform::OneShotTimer retryTimer_;
  int retryCount_ = 0;
  const AdRetryPolicy policy_;
};

}  // namespace kivo
