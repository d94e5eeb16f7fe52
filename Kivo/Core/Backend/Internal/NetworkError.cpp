#include "Kivo/Core/Backend/Internal/NetworkError.h"

namespace kivo {

NetworkError::NetworkError(Kind kind, int statusCode, std::string message, int limit)
    : kind_(kind), statusCode_(statusCode), message_(std::move(message)), limit_(limit) {}

std::shared_ptr<const NetworkError> NetworkError::badResponse(int statusCode, std::string message) {
  return std::make_shared<const NetworkError>(Kind::badResponse, statusCode, std::move(message), 0);
}

std::shared_ptr<const NetworkError> NetworkError::maxRetriesExceeded(int limit) {
  return std::make_shared<const NetworkError>(Kind::maxRetriesExceeded, 0, std::string(), limit);
}

std::shared_ptr<const NetworkError> NetworkError::make(Kind kind) {
  return std::make_shared<const NetworkError>(kind, 0, std::string(), 0);
}

std::string NetworkError::localizedDescription() const {
  switch (kind_) {
    case Kind::badResponse:
      return "Bad response (" + std::to_string(statusCode_) + "): " + message_;
    case Kind::maxRetriesExceeded:
      return "Max retries exceeded (" + std::to_string(limit_) + ")";
    case Kind::invalidURL:
      return "Invalid URL";
    case Kind::requestFailed:
      return "Request failed";
    case Kind::decodingFailed:
      return "Decoding failed";
    case Kind::unknownError:
      return "Unknown error";
  }
  return "Unknown error";
}

}  // namespace kivo
