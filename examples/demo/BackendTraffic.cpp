#include "examples/demo/BackendTraffic.h"

#include <algorithm>
#include <iterator>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Json/JsonSerialization.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "examples/demo/DemoError.h"

namespace demo {
namespace {

// The types of the events an upload body carries; none for any other body.
EventCounts eventsIn(const std::optional<platform::Bytes>& body) {
  EventCounts counts;
  if (!body) return counts;
  const auto json = platform::parseJson(*body);
  if (!json || !json->is_object() || !json->contains("events") || !(*json)["events"].is_array()) return counts;
  for (const auto& event : (*json)["events"]) {
    if (event.is_object() && event.contains("eventType") && event["eventType"].is_string()) {
      ++counts[event["eventType"].get<std::string>()];
    }
  }
  return counts;
}

}  // namespace

platform::Result<std::shared_ptr<BackendTraffic>> BackendTraffic::install(
    const std::optional<std::filesystem::path>& caFile) {
  // A missing file would only show as an untrusted certificate, after the SDK's last attempt.
  if (caFile) {
    if (auto read = platform::FileManager::contents(*caFile); !read) {
      return demoError("--ca-file: " + caFile->string() + ": " + read.error()->localizedDescription());
    }
  }
  std::shared_ptr<BackendTraffic> traffic(new BackendTraffic());
  platform::URLSessionConfiguration configuration;
  if (caFile) configuration.additionalCAFile = caFile->string();
  configuration.transferObserver = [traffic](const platform::URLRequest& request,
                                             const platform::Result<platform::DataResponse>& outcome) {
    traffic->record(request, outcome);
  };
  if (!platform::URLSession::configureShared(std::move(configuration))) {
    return demoError("the shared URL session was in use before the demo could configure it");
  }
  return traffic;
}

std::optional<BackendExchange> BackendTraffic::latest(std::string_view method, std::string_view url) const {
  std::lock_guard lock(mutex_);
  const auto found = std::find_if(exchanges_.rbegin(), exchanges_.rend(), [&](const BackendExchange& exchange) {
    return exchange.method == method && exchange.url == url;
  });
  if (found == exchanges_.rend()) return std::nullopt;
  return *found;
}

std::vector<BackendExchange> BackendTraffic::all(std::string_view method, std::string_view url) const {
  std::lock_guard lock(mutex_);
  std::vector<BackendExchange> found;
  std::copy_if(exchanges_.begin(), exchanges_.end(), std::back_inserter(found),
               [&](const BackendExchange& exchange) { return exchange.method == method && exchange.url == url; });
  return found;
}

void BackendTraffic::record(const platform::URLRequest& request,
                            const platform::Result<platform::DataResponse>& outcome) {
  BackendExchange exchange{request.httpMethod, request.url.absoluteString(), std::nullopt, nullptr,
                           eventsIn(request.httpBody)};
  if (!outcome) {
    exchange.failure = outcome.error();
  } else if (auto http = std::dynamic_pointer_cast<const platform::HTTPURLResponse>(outcome->response)) {
    exchange.status = http->statusCode();
  }
  std::lock_guard lock(mutex_);
  exchanges_.push_back(std::move(exchange));
}

}  // namespace demo
