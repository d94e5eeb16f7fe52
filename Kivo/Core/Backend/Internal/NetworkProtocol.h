#pragma once

#include <functional>
#include <memory>

#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/Result.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URLRequest.h"

namespace kivo {

// A 2xx reply: its body (possibly empty) and its response.
struct NetworkReply {
  platform::Bytes body;
  std::shared_ptr<const platform::HTTPURLResponse> response;
};

// The HTTP client the backend client sends through, so that it can be given another one.
class NetworkProtocol {
 public:
  using Completion = std::function<void(platform::Result<NetworkReply>)>;

  virtual ~NetworkProtocol() = default;
  // Sends once; `completion` runs exactly once, on a background thread. Safe for concurrent use.
  virtual void send(platform::URLRequest request, Completion completion) = 0;
};

}  // namespace kivo
