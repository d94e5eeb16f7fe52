/*
 * Builds a fill's response from the scripted chain and picks the entry that served by its name.
 */
#include "Platform/AdServing/Scripting/ScriptedLoad.h"

#include <algorithm>

namespace platform::adserving {

ResponseInfo ScriptedLoad::responseInfo() const {
  ResponseInfo info;
  info.adNetworkResponses = mediationChain;
  if (!servingNetwork) return info;
  // If a name occurs twice in the chain, the first entry counts.
  auto serving = std::find_if(mediationChain.begin(), mediationChain.end(), [&](const AdNetworkResponseInfo& entry) {
    return entry.adSourceName == *servingNetwork;
  });
  if (serving == mediationChain.end()) {
    // A chain of A and B served by C becomes A, B, C.
    info.adNetworkResponses.push_back({0, *servingNetwork});
    info.loadedAdNetworkResponseInfo = info.adNetworkResponses.back();
  } else {
    info.loadedAdNetworkResponseInfo = *serving;
  }
  return info;
}

}  // namespace platform::adserving
