#pragma once

#include <memory>

#include "Kivo/Core/Backend/Internal/NetworkProtocol.h"
#include "Platform/Net/URLSession.h"

namespace kivo {

// The HTTP client of the backend client: accepts only 2xx HTTP replies. Keeps no state of its own.
class NetworkClient final : public NetworkProtocol {
 public:
  explicit NetworkClient(std::shared_ptr<platform::URLSession> session = platform::URLSession::shared());

  // A transport failure passes through unchanged and unlogged; any other reply than a 2xx HTTP
  // response logs one error line and fails with NetworkError badResponse, its body dropped.
  void send(platform::URLRequest request, Completion completion) override;

  const std::shared_ptr<platform::URLSession>& session() const { return session_; }

 private:
  const std::shared_ptr<platform::URLSession> session_;
};

}  // namespace kivo
