#pragma once

#include <functional>
#include <vector>

#include "Kivo/Values/Internal/AdLogEvent.h"
#include "Kivo/Values/Internal/KivoAppInfo.h"
#include "Platform/Foundation/Result.h"

namespace kivo {

// The backend API client, as the core service and the event logger see it. The fetches are called
// from a background task and start on its thread; completions run on a background thread, exactly
// once.
class KivoApiProtocol {
 public:
  using AppInfoCompletion = std::function<void(platform::Result<KivoAppInfo>)>;
  using SendCompletion = std::function<void(platform::Result<void>)>;

  virtual ~KivoApiProtocol() = default;

  // Start-up: the remote app info (three attempts with back-off), else the cached copy.
  virtual void fetchAppInfo(AppInfoCompletion completion) = 0;
  // A resynchronisation: the remote app info with the given policy; no cache fall-back.
  virtual void fetchRemoteAppInfo(int maxRetries, double initialDelay, double delayMultiplier,
                                  AppInfoCompletion completion) = 0;
  // One upload of a batch to "/analytics/events"; no retry.
  virtual void sendEvents(std::vector<AdLogEvent> events, SendCompletion completion) = 0;
};

}  // namespace kivo
