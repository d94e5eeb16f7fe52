#include "examples/demo/AdEventAgreement.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

#include "examples/demo/CallbackLog.h"

namespace demo::AdEventAgreement {
namespace {

// The ad event types the read-out shows, with what a person calls them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kTypes = {{
    {"ad_request", "requests"},
    {"ad_response", "responses"},
    {"ad_impression", "impressions"},
    {"ad_click", "clicks"},
    {"ad_response_error", "response errors"},
}};

std::int64_t countOf(const EventCounts& counts, std::string_view type) {
  const auto found = counts.find(type);
  return found == counts.end() ? 0 : found->second;
}

}  // namespace

EventCounts expectedFrom(const CallbackLog& log) {
  const auto successes = static_cast<std::int64_t>(log.count("onAdLoadSuccess"));
  const auto failures = static_cast<std::int64_t>(log.count("onAdLoadFail"));
  return {{"ad_request", successes + failures},
          {"ad_response", successes},
          {"ad_response_error", failures},
          {"ad_impression", static_cast<std::int64_t>(log.count("onAdImpression"))},
          {"ad_click", static_cast<std::int64_t>(log.count("onAdClicked"))}};
}

EventCounts difference(const EventCounts& after, const EventCounts& before) {
  EventCounts result;
  for (const auto& [type, count] : after) result[type] = count - countOf(before, type);
  return result;
}

bool agree(const EventCounts& demo, const EventCounts& backend) {
  for (const auto& [type, name] : kTypes) {
    if (countOf(demo, type) != countOf(backend, type)) return false;
  }
  return true;
}

std::string render(const EventCounts& demo, const std::optional<EventCounts>& backend) {
  char line[128];
  std::snprintf(line, sizeof line, "%-36s %14s %12s\n", "ad events", "the demo's ads", "the backend");
  std::string text = line;
  for (const auto& [type, name] : kTypes) {
    const std::string label = std::string(name) + " (" + std::string(type) + ")";
    const std::string stored = backend ? std::to_string(countOf(*backend, type)) : "?";
    std::snprintf(line, sizeof line, "%-36s %14lld %12s\n", label.c_str(), static_cast<long long>(countOf(demo, type)),
                  stored.c_str());
    text += line;
  }
  if (!backend) return text + "Not compared: this backend has no read-out of its events.\n";
  return text + (agree(demo, *backend)
                     ? "They agree: the backend received exactly the ad events the demo's ads caused.\n"
                     : "They DO NOT agree: the backend's ad events differ from what the demo's ads did.\n");
}

}  // namespace demo::AdEventAgreement
