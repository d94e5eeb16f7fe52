#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Net/HTTPHeaders.h"
#include "Platform/Net/URLResponse.h"

namespace platform {

// An HTTP reply: the final URL after redirects, the status code and the header fields.
class HTTPURLResponse final : public URLResponse {
 public:
  HTTPURLResponse(URL url, int statusCode, HTTPHeaders headers)
      : URLResponse(std::move(url)), statusCode_(statusCode), headers_(std::move(headers)) {}

  int statusCode() const { return statusCode_; }
  const HTTPHeaders& allHeaderFields() const { return headers_; }
  std::optional<std::string> value(std::string_view field) const { return headers_.value(field); }

  std::string description() const override;

 private:
  int statusCode_;
  HTTPHeaders headers_;
};

}  // namespace platform
