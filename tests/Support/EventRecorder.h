#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Kivo/Telemetry/Internal/AdEventLogger.h"
#include "Kivo/Values/Internal/AdLogEvent.h"
#include "Kivo/Values/Internal/KivoApiProtocol.h"
#include "Platform/Runtime/BackgroundPool.h"

namespace kivo::testing {

// The analytics events the SDK logs, in the order logged: installs a process event logger that
// uploads every event at once to a backend client that keeps each event once and accepts it.
class EventRecorder {
 public:
  EventRecorder() { AdEventLogger::setShared(std::make_shared<AdEventLogger>(api_, "recorder-key", 1)); }

  std::vector<AdLogEvent> events() const { return api_->events(); }
  // "adRequest banner", "adResponse mrec" ...: each event's type and the payload's format.
  std::vector<std::string> summary() const {
    std::vector<std::string> lines;
    for (const AdLogEvent& event : events()) {
      lines.push_back(std::string(rawValue(event.eventType)) + " " + event.payload.value("adFormat", "?"));
    }
    return lines;
  }

 private:
  class Api final : public KivoApiProtocol {
   public:
    void fetchAppInfo(AppInfoCompletion) override {}
    void fetchRemoteAppInfo(int, double, double, AppInfoCompletion) override {}
    void sendEvents(std::vector<AdLogEvent> events, SendCompletion completion) override {
      {
        std::lock_guard lock(mutex_);
        for (AdLogEvent& event : events) {
          if (seen_.insert(event.eventId).second) events_.push_back(std::move(event));
        }
      }
      platform::BackgroundPool::shared().post(platform::TaskPriority::defaultPriority,
                                              [completion] { completion(platform::Result<void>::success()); });
    }
    std::vector<AdLogEvent> events() const {
      std::lock_guard lock(mutex_);
      return events_;
    }

   private:
    mutable std::mutex mutex_;
    std::unordered_set<std::string> seen_;
    std::vector<AdLogEvent> events_;
  };

  const std::shared_ptr<Api> api_ = std::make_shared<Api>();
};

}  // namespace kivo::testing
