#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Platform/Foundation/Result.h"
#include "Platform/Net/URLRequest.h"

namespace platform {

struct DataResponse;

// How a session connects. TLS peer and host verification are always on; there is no switch.
struct URLSessionConfiguration {
  // Told of each transfer once it has ended, on the thread that ran it, as a host's network
  // inspector sees the traffic. It only looks: it must not block and cannot change the outcome.
  using TransferObserver = std::function<void(const URLRequest& request, const Result<DataResponse>& outcome)>;

  // A PEM file of certificates trusted in addition to the system's roots, such as the local
  // development backend's self-signed certificate.
  std::optional<std::string> additionalCAFile = std::nullopt;
  TransferObserver transferObserver = nullptr;
};

}  // namespace platform
