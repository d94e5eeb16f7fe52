#include "Kivo/Telemetry/Internal/AdEventLogger.h"

#include <functional>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Telemetry/Internal/EventBacklog.h"
#include "Kivo/Values/Internal/AdLogEvent.h"
#include "Kivo/Values/Internal/KivoAdFormatInternal.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Kivo/Values/Internal/ProcessWide.h"
#include "Kivo/Values/Internal/SessionId.h"
#include "Platform/Json/JsonObjectWriter.h"
#include "Platform/Runtime/Application.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Runtime/OneShotTimer.h"
#include "Platform/Runtime/OperationQueue.h"
#include "Platform/Runtime/RepeatingTimer.h"

namespace kivo {
namespace {

constexpr platform::Duration kSaveDelay{1.0};
constexpr platform::Duration kFlushInterval{5.0};

ProcessWide<AdEventLogger>& sharedLogger() {
  static auto* holder = new ProcessWide<AdEventLogger>();
  return *holder;
}

// What one upload sent; its result comes back with it.
using Batch = std::shared_ptr<const std::vector<AdLogEvent>>;

}  // namespace

// The logger's state. Everything that runs later (queue work, main-thread work, timers, the
// notification, upload results) holds it weakly and does nothing once it is gone; its timers stop
// with it.
class AdEventLogger::Impl : public std::enable_shared_from_this<Impl> {
 public:
  using Step = std::function<void(Impl&)>;

  Impl(std::shared_ptr<KivoApiProtocol> kivoApi, std::string encryptionSecret, int maxEventCount)
      : kivoApi_(std::move(kivoApi)), maxEventCount_(maxEventCount), backlog_(std::move(encryptionSecret)) {}

  // Runs `step` on the logger queue, after everything added before it.
  void enqueue(Step step) {
    queue_.addOperation([weak = weak_from_this(), step = std::move(step)] {
      if (auto self = weak.lock()) step(*self);
    });
  }

  // The constructor's two steps, on its thread, before the logger is shared.
  void observeAppBackground() {
    backgroundObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kApplicationDidEnterBackgroundNotification, [weak = weak_from_this()](const platform::Notification&) {
          if (auto self = weak.lock()) self->enqueue([](Impl& logger) { logger.handleAppBackground(); });
        });
  }

  void restoreSavedEvents() {
    std::vector<AdLogEvent> restored = backlog_.load();
    if (restored.empty()) return;
    events_.insert(events_.end(), std::make_move_iterator(restored.begin()), std::make_move_iterator(restored.end()));
    lastSavedCount_ = events_.size();
    startFlushTimer();
  }

  // Logger queue from here on.

  void appendEvent(AdLogEventType type, platform::Json payload) {
    events_.push_back(AdLogEvent::make(type, std::move(payload), currentSessionId()));
    if (events_.size() == 1) startFlushTimer();
    restartSaveTimer();
    if (static_cast<long long>(events_.size()) >= maxEventCount_) {
      // Every append past the limit uploads again, so a failing backend sees every new event.
      flushNow();
    }
  }

  void appendCrashRecords(const std::vector<AdLogEvent>& records) {
    events_.insert(events_.end(), records.begin(), records.end());
    flushNow();
  }

 private:
  // Runs `step` on the main thread, after every timer request posted before it.
  void onMain(Step step) {
    platform::MainQueue::async([weak = weak_from_this(), step = std::move(step)] {
      if (auto self = weak.lock()) step(*self);
    });
  }

  // A timer task that runs `step` on the logger queue.
  platform::Task onQueue(void (Impl::*step)()) {
    return [weak = weak_from_this(), step] {
      if (auto self = weak.lock()) self->enqueue([step](Impl& logger) { (logger.*step)(); });
    };
  }

  void restartSaveTimer() {
    onMain([](Impl& logger) { logger.saveTimer_.start(kSaveDelay, logger.onQueue(&Impl::saveTimerFired)); });
  }

  void startFlushTimer() {
    if (events_.empty()) return;
    onMain([](Impl& logger) {
      if (!logger.flushTimer_.isRunning())
        logger.flushTimer_.start(kFlushInterval, logger.onQueue(&Impl::flushTimerFired));
    });
  }

  // The timers give way to an upload queued now.
  void flushNow() {
    stopTimers();
    enqueue([](Impl& logger) { logger.flush(); });
  }

  void stopTimers() {
    onMain([](Impl& logger) {
      logger.stopSaveTimer();
      logger.stopFlushTimer();
    });
  }

  // Main thread.
  void stopSaveTimer() { saveTimer_.stop(); }
  void stopFlushTimer() { flushTimer_.stop(); }

  // Logger queue.
  void saveTimerFired() {
    if (lastSavedCount_ >= events_.size()) return;
    saveBacklog();
  }

  void saveBacklog() {
    backlog_.save(events_);
    lastSavedCount_ = events_.size();
  }

  void flushTimerFired() {
    if (events_.empty()) return;
    enqueue([](Impl& logger) { logger.flush(); });
  }

  // Sends the whole buffer; an upload already in flight does not hold this one back.
  void flush() {
    if (events_.empty() || !kivoApi_) return;
    auto batch = std::make_shared<const std::vector<AdLogEvent>>(events_);
    kivoApi_->sendEvents(*batch, [weak = weak_from_this(), batch](platform::Result<void> result) {
      handleSendResult(weak, batch, std::move(result));
    });
  }

  // Any thread: the result goes to the main thread, and from there in line with the buffer work.
  static void handleSendResult(const std::weak_ptr<Impl>& weak, const Batch& batch, platform::Result<void> result) {
    platform::MainQueue::async([weak, batch, result = std::move(result)] {
      auto self = weak.lock();
      if (!self) return;
      self->enqueue([batch, result](Impl& logger) {
        if (result) {
          logger.handleSendSuccess(*batch);
        } else {
          logger.handleSendFailure(result.error());
        }
      });
    });
  }

  void handleSendSuccess(const std::vector<AdLogEvent>& batch) {
    std::unordered_set<std::string_view> sent;
    for (const AdLogEvent& event : batch) sent.insert(event.eventId);
    std::erase_if(events_, [&sent](const AdLogEvent& event) { return sent.contains(event.eventId); });
    if (events_.empty()) {
      backlog_.remove();
      lastSavedCount_ = 0;
      stopTimers();
      return;
    }
    saveBacklog();
    startFlushTimer();
  }

  void handleSendFailure(const platform::ErrorPtr& error) {
    // The whole buffer, not only the failed batch: records that arrived during the upload may
    // already be on disk, and writing the batch alone would drop them from it.
    saveBacklog();
    startFlushTimer();
    KivoLogger::log("❌ 이벤트 전송 실패, 디스크에 저장: " + (error ? error->localizedDescription() : std::string()),
                    KivoLogLevel::error);
  }

  void handleAppBackground() {
    if (events_.empty()) return;
    saveBacklog();
    flushNow();
  }

  const std::shared_ptr<KivoApiProtocol> kivoApi_;
  const long long maxEventCount_;
  const EventBacklog backlog_;
  platform::OperationQueue queue_;
  platform::ObservationToken backgroundObservation_;

  // Logger queue only, once the constructor has returned.
  std::vector<AdLogEvent> events_;
  std::size_t lastSavedCount_ = 0;

  // Main thread only.
  platform::OneShotTimer saveTimer_;
  platform::RepeatingTimer flushTimer_;
};

AdEventLogger::AdEventLogger(std::shared_ptr<KivoApiProtocol> kivoApi, std::string encryptionSecret, int maxEventCount)
    : impl_(std::make_shared<Impl>(std::move(kivoApi), std::move(encryptionSecret), maxEventCount)) {
  impl_->observeAppBackground();
  impl_->restoreSavedEvents();
}

AdEventLogger::~AdEventLogger() = default;

std::shared_ptr<AdEventLogger> AdEventLogger::shared() { return sharedLogger().peek(); }

void AdEventLogger::setShared(std::shared_ptr<AdEventLogger> logger) { sharedLogger().set(std::move(logger)); }

platform::Json AdEventLogger::makeEventPayload(const KivoAdInfo& adInfo, const AdResErrorPtr& error) {
  platform::JsonObjectWriter payload;
  payload.set("adFormat", analyticsName(adInfo.adFormat))
      .set("adUnitId", adInfo.adUnitId)
      .set("adNetwork", KivoAdInfoInternal::adNetwork(adInfo))
      .set("latency", adInfo.latency);
  if (error) payload.set("code", static_cast<std::int64_t>(error->errorCode())).set("message", error->message());
  return payload.take();
}

void AdEventLogger::logAdEvent(AdLogEventType type, const KivoAdInfo& adInfo, const AdResErrorPtr& error) {
  platform::Json payload = makeEventPayload(adInfo, error);
  const std::shared_ptr<AdEventLogger> logger = shared();
  if (!logger) return;
  logger->impl_->enqueue(
      [type, payload = std::move(payload)](Impl& impl) mutable { impl.appendEvent(type, std::move(payload)); });
}

void AdEventLogger::logCrashBatch(const std::vector<CrashMarkerInfo>& markers) {
  if (markers.empty()) return;
  std::vector<AdLogEvent> records;
  records.reserve(markers.size());
  for (const CrashMarkerInfo& marker : markers) {
    records.push_back(AdLogEvent::make(AdLogEventType::markerCheckpoint, CrashMarkerStore::crashEventPayload(marker),
                                       marker.sessionId));
  }
  const std::shared_ptr<AdEventLogger> logger = shared();
  if (!logger) return;
  logger->impl_->enqueue([records = std::move(records)](Impl& impl) { impl.appendCrashRecords(records); });
}

}  // namespace kivo
