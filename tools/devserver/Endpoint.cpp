#include "tools/devserver/Endpoint.h"

namespace devserver {

std::string_view rawValue(Endpoint endpoint) {
  switch (endpoint) {
    case Endpoint::init:
      return "init";
    case Endpoint::events:
      return "events";
  }
  return "";
}

std::optional<Endpoint> endpointFromRawValue(std::string_view text) {
  for (Endpoint endpoint : kAllEndpoints) {
    if (rawValue(endpoint) == text) return endpoint;
  }
  return std::nullopt;
}

std::string_view endpointPath(Endpoint endpoint) {
  switch (endpoint) {
    case Endpoint::init:
      return "/api/v1/sdk/init";
    case Endpoint::events:
      return "/api/v1/analytics/events";
  }
  return "";
}

std::optional<Endpoint> endpointForPath(std::string_view path) {
  for (Endpoint endpoint : kAllEndpoints) {
    if (endpointPath(endpoint) == path) return endpoint;
  }
  return std::nullopt;
}

}  // namespace devserver
