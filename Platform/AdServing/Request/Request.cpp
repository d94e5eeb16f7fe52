/*
 * Keeps at most one set of extras per adapter name in a list guarded by a mutex, and hands out
 * copies, so callers never hold references into the list.
 */
#include "Platform/AdServing/Request/Request.h"

#include <algorithm>

#include "Platform/AdNetworks/NetworkCallLog.h"

namespace platform::adserving {

void Request::registerAdNetworkExtras(adnetworks::AdNetworkExtras extras) {
  adnetworks::NetworkCallLog::shared().record("AdMob", "Request.registerAdNetworkExtras", extras.description());
  std::lock_guard lock(mutex_);
  auto same = std::find_if(extras_.begin(), extras_.end(),
                           [&](const auto& registered) { return registered.adapterName == extras.adapterName; });
  // Replacing in place keeps the adapter's position: registering A, B and then A again leaves the
  // order A, B.
  if (same != extras_.end()) {
    *same = std::move(extras);
  } else {
    extras_.push_back(std::move(extras));
  }
}

std::optional<adnetworks::AdNetworkExtras> Request::adNetworkExtras(std::string_view adapterName) const {
  std::lock_guard lock(mutex_);
  for (const auto& extras : extras_) {
    if (extras.adapterName == adapterName) return extras;
  }
  return std::nullopt;
}

std::vector<adnetworks::AdNetworkExtras> Request::allAdNetworkExtras() const {
  std::lock_guard lock(mutex_);
  return extras_;
}

}  // namespace platform::adserving
