#include "Kivo/Core/Backend/Internal/NetworkClient.h"

#include <string>

#include "Kivo/Core/Backend/Internal/NetworkError.h"
#include "Kivo/Values/Internal/KivoLogger.h"

namespace kivo {
namespace {

constexpr int kNotHTTPStatus = -1;

platform::Result<NetworkReply> acceptReply(platform::DataResponse reply) {
  auto http = std::dynamic_pointer_cast<const platform::HTTPURLResponse>(reply.response);
  if (http && http->statusCode() >= 200 && http->statusCode() <= 299) {
    return NetworkReply{std::move(reply.data), std::move(http)};
  }
  const std::string description = reply.response ? reply.response->description() : std::string("(no response)");
  KivoLogger::log("NetworkClient: Invalid response " + description, KivoLogLevel::error);
  return platform::ErrorPtr(NetworkError::badResponse(http ? http->statusCode() : kNotHTTPStatus, "Invalid response"));
}

}  // namespace

NetworkClient::NetworkClient(std::shared_ptr<platform::URLSession> session) : session_(std::move(session)) {}

void NetworkClient::send(platform::URLRequest request, Completion completion) {
  session_->send(std::move(request),
                 [completion = std::move(completion)](platform::Result<platform::DataResponse> got) {
                   if (!got) return completion(got.error());
                   completion(acceptReply(std::move(got).value()));
                 });
}

}  // namespace kivo
