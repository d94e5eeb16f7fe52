#include "Kivo/Telemetry/Internal/AdEventLogger.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>

#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Telemetry/Internal/EventBacklog.h"
#include "Kivo/Telemetry/Internal/EventBuffer.h"
#include "Kivo/Values/Internal/AdLogEvent.h"
#include "Kivo/Values/Internal/KivoAdFormatInternal.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Kivo/Values/Internal/SessionId.h"
#include "Platform/Json/JsonObjectWriter.h"
#include "Platform/Runtime/Application.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Runtime/OneShotTimer.h"
#include "Platform/Runtime/OperationQueue.h"
#include "Platform/Runtime/RepeatingTimer.h"
#include "Platform/Runtime/ResetRegistry.h"

namespace kivo {
namespace {

constexpr platform::Duration kSaveDelay{1.0};
constexpr platform::Duration kFlushInterval{5.0};
// An upload element is a few hundred bytes (two UUIDs and a small payload), so a body of 500 stays
// well under the 1 MiB that backends accept; a longer buffer drains in successive uploads.
constexpr std::size_t kMaxUploadRecords = 500;

// The process's logger. The core assembly sets it once, before any event is logged, and nothing
// clears it, so every event reads it without a lock. Only tests replace it (their own logger, the
// process reset), never while an event is being logged; the lock orders those writers alone.
class SharedLogger {
 public:
  SharedLogger() {
    platform::ResetRegistry::add([this] { set(nullptr); });
  }

  AdEventLogger* get() const { return current_.load(std::memory_order_acquire); }

  std::shared_ptr<AdEventLogger> owner() const {
    std::lock_guard lock(mutex_);
    return owner_;
  }

  void set(std::shared_ptr<AdEventLogger> logger) {
    std::shared_ptr<AdEventLogger> dropped;  // released outside the lock
    std::lock_guard lock(mutex_);
    current_.store(logger.get(), std::memory_order_release);
    dropped = std::exchange(owner_, std::move(logger));
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<AdEventLogger> owner_;
  std::atomic<AdEventLogger*> current_{nullptr};
};

SharedLogger& sharedLogger() {
  static auto* holder = new SharedLogger();
  return *holder;
}

// A record that could never be stored or uploaded is not let into the buffer.
void logUnencodable(const platform::ErrorPtr& error) {
  KivoLogger::log("⚠️ 이벤트 인코딩 실패 - 이벤트 삭제: " + error->localizedDescription(),
                  KivoLogLevel::error);
}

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
  // A template rather than a Step: an event's hand-off wraps its work once.
  template <class F>
  void enqueue(F step) {
    queue_.addOperation([weak = weak_from_this(), step = std::move(step)]() mutable {
      if (auto self = weak.lock()) step(*self);
    });
  }

  // On the constructor's thread, before the logger is shared.
  void observeAppBackground() {
    backgroundObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kApplicationDidEnterBackgroundNotification, [weak = weak_from_this()](const platform::Notification&) {
          if (auto self = weak.lock()) self->enqueue([](Impl& logger) { logger.handleAppBackground(); });
        });
  }

  // Logger queue from here on. The constructor queues this first, ahead of every other piece of
  // buffer work: a long backlog costs the host's thread nothing.
  void restoreSavedEvents() {
    EventBuffer::Records restored = backlog_.load();
    if (restored.empty()) return;
    buffer_.append(std::move(restored));
    buffer_.markSaved();
    startFlushTimer();
  }

  void appendEvent(AdLogEventType type, platform::Json payload) {
    platform::Result<AdLogEvent> record = AdLogEvent::make(type, std::move(payload), currentSessionId());
    if (!record) return logUnencodable(record.error());
    buffer_.append(std::move(record).value());
    if (buffer_.size() == 1) startFlushTimer();
    restartSaveTimer();
    if (static_cast<long long>(buffer_.size()) >= maxEventCount_) flushNow();
  }

  void appendCrashRecords(std::vector<AdLogEvent> records) {
    buffer_.append(std::move(records));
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
    if (buffer_.empty()) return;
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
    if (!buffer_.hasUnsavedRecords()) return;
    saveBacklog();
  }

  void saveBacklog() {
    backlog_.save(buffer_.records());
    buffer_.markSaved();
  }

  void flushTimerFired() {
    if (buffer_.empty()) return;
    enqueue([](Impl& logger) { logger.flush(); });
  }

  // Sends the oldest records. While an upload is in flight the flush waits for its end instead, so
  // no record travels in two uploads at once.
  void flush() {
    if (buffer_.empty() || !kivoApi_) return;
    if (buffer_.uploading()) {
      flushRequested_ = true;
      return;
    }
    kivoApi_->sendEvents(
        buffer_.beginUpload(kMaxUploadRecords),
        [weak = weak_from_this()](platform::Result<void> result) { handleSendResult(weak, std::move(result)); });
  }

  // Any thread: the result goes to the main thread, and from there in line with the buffer work.
  static void handleSendResult(const std::weak_ptr<Impl>& weak, platform::Result<void> result) {
    platform::MainQueue::async([weak, result = std::move(result)] {
      auto self = weak.lock();
      if (!self) return;
      self->enqueue([result](Impl& logger) {
        if (result) {
          logger.handleSendSuccess();
        } else {
          logger.handleSendFailure(result.error());
        }
      });
    });
  }

  void handleSendSuccess() {
    const bool requested = std::exchange(flushRequested_, false);
    buffer_.uploadSucceeded();
    if (buffer_.empty()) {
      backlog_.remove();
      stopTimers();
      return;
    }
    if (requested || static_cast<long long>(buffer_.size()) >= maxEventCount_) {
      // The rest follows at once. A backlog that already holds all of it is left as it is: records
      // sent meanwhile would at worst be sent again after a kill, and a long backlog drains without
      // being rewritten after every upload.
      if (buffer_.hasUnsavedRecords()) saveBacklog();
      flushNow();
      return;
    }
    saveBacklog();
    startFlushTimer();
  }

  void handleSendFailure(const platform::ErrorPtr& error) {
    const bool requested = std::exchange(flushRequested_, false);
    buffer_.uploadFailed();
    // The whole buffer, not only the failed batch: records that arrived during the upload may
    // already be on disk, and writing the batch alone would drop them from it.
    saveBacklog();
    if (requested) {
      flushNow();
    } else {
      startFlushTimer();
    }
    KivoLogger::log("❌ 이벤트 전송 실패, 디스크에 저장: " + (error ? error->localizedDescription() : std::string()),
                    KivoLogLevel::error);
  }

  void handleAppBackground() {
    if (buffer_.empty()) return;
    saveBacklog();
    flushNow();
  }

  const std::shared_ptr<KivoApiProtocol> kivoApi_;
  const long long maxEventCount_;
  const EventBacklog backlog_;
  platform::OperationQueue queue_;
  platform::ObservationToken backgroundObservation_;

  // Logger queue only.
  EventBuffer buffer_;
  bool flushRequested_ = false;  // by a flush while an upload was in flight

  // Main thread only.
  platform::OneShotTimer saveTimer_;
  platform::RepeatingTimer flushTimer_;
};

AdEventLogger::AdEventLogger(std::shared_ptr<KivoApiProtocol> kivoApi, std::string encryptionSecret, int maxEventCount)
    : impl_(std::make_shared<Impl>(std::move(kivoApi), std::move(encryptionSecret), maxEventCount)) {
  impl_->observeAppBackground();
  impl_->enqueue([](Impl& logger) { logger.restoreSavedEvents(); });
}

AdEventLogger::~AdEventLogger() = default;

std::shared_ptr<AdEventLogger> AdEventLogger::shared() { return sharedLogger().owner(); }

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
  AdEventLogger* const logger = sharedLogger().get();
  if (!logger) return;
  logger->impl_->enqueue(
      [type, payload = std::move(payload)](Impl& impl) mutable { impl.appendEvent(type, std::move(payload)); });
}

void AdEventLogger::logCrashBatch(const std::vector<CrashMarkerInfo>& markers) {
  if (markers.empty()) return;
  std::vector<AdLogEvent> records;
  records.reserve(markers.size());
  for (const CrashMarkerInfo& marker : markers) {
    platform::Result<AdLogEvent> record = AdLogEvent::make(
        AdLogEventType::markerCheckpoint, CrashMarkerStore::crashEventPayload(marker), marker.sessionId);
    if (!record) {
      logUnencodable(record.error());
      continue;
    }
    records.push_back(std::move(record).value());
  }
  AdEventLogger* const logger = sharedLogger().get();
  if (!logger || records.empty()) return;
  logger->impl_->enqueue(
      [records = std::move(records)](Impl& impl) mutable { impl.appendCrashRecords(std::move(records)); });
}

}  // namespace kivo
