#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/AdNetworks/AdNetworkExtras.h"

namespace platform::adserving {

// One ad request: what a load asks the ad server for, with the extras of mediated ad networks.
// Thread-safe.
class Request {
 public:
  static std::shared_ptr<Request> request() { return std::make_shared<Request>(); }

  // Registering extras for an adapter that already has some replaces them.
  void registerAdNetworkExtras(adnetworks::AdNetworkExtras extras);
  std::optional<adnetworks::AdNetworkExtras> adNetworkExtras(std::string_view adapterName) const;
  // In the order registered.
  std::vector<adnetworks::AdNetworkExtras> allAdNetworkExtras() const;

 private:
  mutable std::mutex mutex_;
  std::vector<adnetworks::AdNetworkExtras> extras_;
};

}  // namespace platform::adserving
