#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Error.h"
#include "Platform/Foundation/Result.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/Net/URLSession.h"
#include "examples/demo/EventCounts.h"

namespace demo {

// One request of the app's URL loading and how it ended.
struct BackendExchange {
  std::string method;
  std::string url;
  std::optional<int> status;   // the reply's HTTP status; none when no reply came
  platform::ErrorPtr failure;  // the URL-loading error when no reply came
  EventCounts events;          // what an upload carried, by type

  // What the SDK takes as accepted: a 2xx reply.
  bool accepted() const { return status && *status >= 200 && *status <= 299; }
};

// What the backend answered the SDK, as the app's own URL loading saw it: the SDK says no more
// than "failed" or nothing at all, and only the backend's answer tells what it accepted, whatever
// backend it is.
class BackendTraffic {
 public:
  // Configures the process's shared session, the one the SDK sends through, before its first use:
  // this recorder, and `caFile` trusted beside the system's roots.
  static platform::Result<std::shared_ptr<BackendTraffic>> install(const std::optional<std::filesystem::path>& caFile);

  // The latest exchange with `url` so far.
  std::optional<BackendExchange> latest(std::string_view method, std::string_view url) const;
  // Every exchange with `url` so far, oldest first.
  std::vector<BackendExchange> all(std::string_view method, std::string_view url) const;

 private:
  BackendTraffic() = default;
  void record(const platform::URLRequest& request, const platform::Result<platform::DataResponse>& outcome);

  mutable std::mutex mutex_;
  std::vector<BackendExchange> exchanges_;
};

}  // namespace demo
