#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Kivo/Telemetry/Internal/CrashMarkerInfo.h"
#include "Kivo/Values/Internal/AdLogEventType.h"
#include "Kivo/Values/Internal/AdResError.h"
#include "Kivo/Values/Internal/KivoApiProtocol.h"
#include "Kivo/Values/KivoAdInfo.h"
#include "Platform/Json/JsonForward.h"

namespace kivo {

// The analytics event logger: buffers event records, keeps an encrypted backlog of the buffer in
// the user defaults and uploads the buffer, oldest records first, in bounded batches: every 5
// seconds while events wait, at once at `maxEventCount` buffered events, on going to the background
// and for a batch of crash reports. One upload at a time: a flush asked for meanwhile runs when it
// ends. All buffer work runs on the logger's own one-at-a-time queue; its timers live on the main
// thread. Failures end as log lines; callers never wait.
class AdEventLogger {
 public:
  // Subscribes to the background notification on the calling thread; the saved backlog is restored
  // on the logger's queue, before any other buffer work, and uploaded by the flush timer.
  AdEventLogger(std::shared_ptr<KivoApiProtocol> kivoApi, std::string encryptionSecret, int maxEventCount = 20);
  // Stops both timers; queued work and late upload results then do nothing.
  ~AdEventLogger();
  AdEventLogger(const AdEventLogger&) = delete;
  AdEventLogger& operator=(const AdEventLogger&) = delete;

  // The process's logger; none until the core assembly sets it, and events are dropped meanwhile.
  static std::shared_ptr<AdEventLogger> shared();
  static void setShared(std::shared_ptr<AdEventLogger> logger);

  // "adFormat" (analytics name), "adUnitId", then "adNetwork", "latency", "code" and "message"
  // when present.
  static platform::Json makeEventPayload(const KivoAdInfo& adInfo, const AdResErrorPtr& error);

  // Any thread; builds the payload here and hands the rest to the shared logger's queue.
  static void logAdEvent(AdLogEventType type, const KivoAdInfo& adInfo, const AdResErrorPtr& error = nullptr);
  // The previous run's crash markers, one marker-checkpoint event each (under the marker's own
  // session), uploaded at once together with whatever is buffered.
  static void logCrashBatch(const std::vector<CrashMarkerInfo>& markers);

 private:
  class Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace kivo
