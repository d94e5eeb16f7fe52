#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "Kivo/Values/Internal/KivoApiProtocol.h"
#include "Platform/Runtime/BackgroundPool.h"

namespace kivo::testing {

// Records every upload and completes it only when the test says so, from a background task as the
// real client does.
class FakeKivoApi final : public KivoApiProtocol {
 public:
  void fetchAppInfo(AppInfoCompletion) override {}
  void fetchRemoteAppInfo(int, double, double, AppInfoCompletion) override {}

  void sendEvents(std::vector<AdLogEvent> events, SendCompletion completion) override {
    std::lock_guard lock(mutex_);
    uploads_.push_back({std::move(events), std::move(completion)});
  }

  std::size_t uploadCount() const {
    std::lock_guard lock(mutex_);
    return uploads_.size();
  }

  std::vector<AdLogEvent> batch(std::size_t upload) const {
    std::lock_guard lock(mutex_);
    return uploads_.at(upload).events;
  }

  std::vector<std::string> eventIds(std::size_t upload) const {
    std::vector<std::string> ids;
    for (const AdLogEvent& event : batch(upload)) ids.push_back(event.eventId);
    return ids;
  }

  void succeed(std::size_t upload) { complete(upload, platform::Result<void>::success()); }
  void fail(std::size_t upload, platform::ErrorPtr error) { complete(upload, std::move(error)); }

 private:
  struct Upload {
    std::vector<AdLogEvent> events;
    SendCompletion completion;
  };

  void complete(std::size_t upload, platform::Result<void> result) {
    SendCompletion completion;
    {
      std::lock_guard lock(mutex_);
      completion = std::move(uploads_.at(upload).completion);
    }
    platform::BackgroundPool::shared().post(platform::TaskPriority::defaultPriority,
                                            [completion, result] { completion(result); });
  }

  mutable std::mutex mutex_;
  std::vector<Upload> uploads_;
};

}  // namespace kivo::testing
