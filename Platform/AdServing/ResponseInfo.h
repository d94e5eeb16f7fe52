#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::adserving {

// One ad network that the mediation chain of a response tried.
struct AdNetworkResponseInfo {
  double latency = 0;  // seconds
  std::string adSourceName;
};

// What the ad-serving SDK tells about the response behind a loaded ad.
struct ResponseInfo {
  // Every network the mediation chain tried, in order, not only the one that served.
  std::vector<AdNetworkResponseInfo> adNetworkResponses;
  std::optional<AdNetworkResponseInfo> loadedAdNetworkResponseInfo;
};

}  // namespace platform::adserving
