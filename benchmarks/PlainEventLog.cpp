#include "benchmarks/PlainEventLog.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <utility>

#include "Kivo/Values/Internal/KivoSdkVersion.h"
#include "Platform/Foundation/Device.h"
#include "Platform/Foundation/Uuid.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "benchmarks/PlainBacklog.h"

namespace bench {
namespace {

constexpr std::size_t kBatchSize = 20;
constexpr std::size_t kMaxUploadRecords = 500;
constexpr platform::Duration kSaveDelay{1.0};
constexpr platform::Duration kFlushInterval{5.0};

std::string lowerCaseUuid() {
  std::string text = platform::Uuid::random().uuidString();
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::int64_t millisecondsNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The upload body: the envelope with the device block read now, and each record's upload element
// (its payload text is the payload object itself).
std::string uploadBody(const std::deque<PlainEventLog::Record>& records, std::size_t count) {
  std::string body = R"({"sdkVersion":")";
  body += kivo::kivoSdkVersion;
  body += R"(","events":[)";
  for (std::size_t i = 0; i < count; ++i) {
    const PlainEventLog::Record& record = records[i];
    if (i > 0) body += ',';
    body += R"({"eventId":)";
    appendPlainString(body, record.eventId);
    body += R"(,"eventType":")";
    body += kivo::wireName(record.eventType);
    body += R"(","createdAt":)";
    body += std::to_string(record.createdAt);
    body += R"(,"sessionId":)";
    appendPlainString(body, record.sessionId);
    body += R"(,"payload":)";
    body += record.payloadJsonString;
    body += '}';
  }
  const auto device = platform::Device::current();
  const std::optional<platform::Uuid> vendor = device->identifierForVendor();
  const std::string vendorText = vendor ? vendor->uuidString() : std::string();
  body += R"(],"device":{"deviceId":)";
  appendPlainString(body, vendorText);
  body += R"(,"idfa":)";
  appendPlainString(body, device->advertisingIdentifier().uuidString());
  body += R"(,"idfv":)";
  if (vendor) {
    appendPlainString(body, vendorText);
  } else {
    body += "null";
  }
  body += R"(,"os":"iOS","osVersion":)";
  appendPlainString(body, device->systemVersion());
  body += '}';
  if (const std::optional<std::string> region = device->regionCode()) {
    body += R"(,"country":)";
    appendPlainString(body, *region);
  }
  body += R"(,"mediationPlatform":"admob"})";
  return body;
}

}  // namespace

std::shared_ptr<PlainEventLog> PlainEventLog::make(Settings settings) {
  return std::shared_ptr<PlainEventLog>(new PlainEventLog(std::move(settings)));
}

template <class Step>
void PlainEventLog::onQueue(Step step) {
  queue_.addOperation([weak = weak_from_this(), step = std::move(step)]() mutable {
    if (auto self = weak.lock()) step(*self);
  });
}

template <class Step>
void PlainEventLog::onMain(Step step) {
  platform::MainQueue::async([weak = weak_from_this(), step = std::move(step)]() mutable {
    if (auto self = weak.lock()) step(*self);
  });
}

void PlainEventLog::log(kivo::AdLogEventType type, platform::Json payload) {
  onQueue([type, payload = std::move(payload)](PlainEventLog& log) { log.append(type, payload); });
}

void PlainEventLog::append(kivo::AdLogEventType type, const platform::Json& payload) {
  records_.push_back(Record{lowerCaseUuid(), type, millisecondsNow(), settings_.sessionId, payload.dump()});
  if (records_.size() == 1) startFlushTimer();
  restartSaveTimer();
  if (records_.size() >= kBatchSize) flushNow();
}

void PlainEventLog::startFlushTimer() {
  onMain([](PlainEventLog& log) {
    if (log.flushTimer_.isRunning()) return;
    log.flushTimer_.start(kFlushInterval, [weak = log.weak_from_this()] {
      if (auto self = weak.lock()) {
        self->onQueue([](PlainEventLog& queued) {
          if (!queued.records_.empty()) queued.flush();
        });
      }
    });
  });
}

void PlainEventLog::restartSaveTimer() {
  onMain([](PlainEventLog& log) {
    log.saveTimer_.start(kSaveDelay, [weak = log.weak_from_this()] {
      if (auto self = weak.lock()) {
        self->onQueue([](PlainEventLog& queued) {
          if (queued.saved_ < queued.records_.size()) queued.saveBacklog();
        });
      }
    });
  });
}

void PlainEventLog::flushNow() {
  stopTimers();
  onQueue([](PlainEventLog& log) { log.flush(); });
}

void PlainEventLog::stopTimers() {
  onMain([](PlainEventLog& log) {
    log.saveTimer_.stop();
    log.flushTimer_.stop();
  });
}

void PlainEventLog::flush() {
  if (records_.empty()) return;
  if (inFlight_ > 0) {
    flushAsked_ = true;
    return;
  }
  inFlight_ = std::min(records_.size(), kMaxUploadRecords);
  platform::URLRequest request(*platform::URL::fromString(settings_.apiBaseUrl + "/analytics/events"),
                               platform::URLRequestCachePolicy::useProtocolCachePolicy, 60);
  request.httpMethod = "POST";
  request.setValue("application/json", "Content-Type");
  request.setValue(settings_.appKey, "Kivo-App-Key");
  request.setValue(kivo::kivoSdkVersion, "Sdk-Version");
  request.httpBody = platform::bytesOf(uploadBody(records_, inFlight_));
  platform::BackgroundPool::shared().post(
      platform::TaskPriority::defaultPriority,
      [weak = weak_from_this(), session = settings_.session, request = std::move(request)]() mutable {
        session->send(std::move(request), [weak](platform::Result<platform::DataResponse> sent) {
          const auto* reply = sent ? dynamic_cast<const platform::HTTPURLResponse*>(sent->response.get()) : nullptr;
          const bool succeeded = reply && reply->statusCode() / 100 == 2;
          platform::MainQueue::async([weak, succeeded] {
            if (auto self = weak.lock()) self->onQueue([succeeded](PlainEventLog& log) { log.uploaded(succeeded); });
          });
        });
      });
}

void PlainEventLog::uploaded(bool succeeded) {
  const bool asked = std::exchange(flushAsked_, false);
  if (!succeeded) {
    ++refused_;
    inFlight_ = 0;
    return;
  }
  records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(inFlight_));
  saved_ -= std::min(saved_, inFlight_);
  inFlight_ = 0;
  if (records_.empty()) {
    ::unlink(settings_.backlogFile.c_str());
    saved_ = 0;
    stopTimers();
    return;
  }
  saveBacklog();
  if (asked || records_.size() >= kBatchSize) {
    flushNow();
  } else {
    startFlushTimer();
  }
}

void PlainEventLog::saveBacklog() {
  if (plainSaveBacklog(records_, settings_.secret, settings_.backlogFile)) saved_ = records_.size();
}

}  // namespace bench
