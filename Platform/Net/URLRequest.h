#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Base/Bytes.h"
#include "Platform/Net/HTTPHeaders.h"
#include "Platform/Net/URL.h"

namespace platform {

// The session keeps no response cache of its own, so every policy loads from the origin server;
// the protocol's caching rules apply only to what the server and any proxy do.
enum class URLRequestCachePolicy { useProtocolCachePolicy, reloadIgnoringLocalCacheData };

inline constexpr double kDefaultRequestTimeoutInterval = 60;

// One HTTP request, a value.
struct URLRequest {
  explicit URLRequest(URL requestURL, URLRequestCachePolicy policy = URLRequestCachePolicy::useProtocolCachePolicy,
                      double timeout = kDefaultRequestTimeoutInterval)
      : url(std::move(requestURL)), timeoutInterval(timeout), cachePolicy(policy) {}

  void setValue(std::string value, std::string_view field) { allHTTPHeaderFields.setValue(std::move(value), field); }
  std::optional<std::string> value(std::string_view field) const { return allHTTPHeaderFields.value(field); }

  URL url;
  std::string httpMethod = "GET";
  HTTPHeaders allHTTPHeaderFields;
  std::optional<Bytes> httpBody;
  double timeoutInterval;  // seconds, for the whole transfer
  URLRequestCachePolicy cachePolicy;
  // Off for a request whose headers must never reach another origin: a redirect that leaves its
  // origin is then not followed, and the redirect reply comes back as the response.
  bool followsRedirectsToOtherOrigins = true;
};

}  // namespace platform
