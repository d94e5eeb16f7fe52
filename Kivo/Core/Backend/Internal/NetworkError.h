#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Platform/Foundation/Error.h"

namespace kivo {

// A failure of the backend transport: a reply that was not a 2xx HTTP response, or an app-info
// fetch that used up its attempts. The integer code is the case's position, as Kind lists them.
class NetworkError final : public platform::Error {
 public:
  enum class Kind { badResponse, maxRetriesExceeded, invalidURL, requestFailed, decodingFailed, unknownError };

  static constexpr std::string_view kDomain = "com.kivo.network";

  // `statusCode` is -1 when the reply was not an HTTP response.
  static std::shared_ptr<const NetworkError> badResponse(int statusCode, std::string message);
  static std::shared_ptr<const NetworkError> maxRetriesExceeded(int limit);
  // The cases without a payload.
  static std::shared_ptr<const NetworkError> make(Kind kind);

  Kind kind() const { return kind_; }
  int statusCode() const { return statusCode_; }           // badResponse only
  const std::string& message() const { return message_; }  // badResponse only
  int limit() const { return limit_; }                     // maxRetriesExceeded only

  std::string domain() const override { return std::string(kDomain); }
  long errorCode() const override { return static_cast<long>(kind_); }
  // "Bad response (500): Invalid response", "Max retries exceeded (3)", "Invalid URL", ...
  std::string localizedDescription() const override;

  NetworkError(Kind kind, int statusCode, std::string message, int limit);

 private:
  Kind kind_;
  int statusCode_;
  std::string message_;
  int limit_;
};

}  // namespace kivo
