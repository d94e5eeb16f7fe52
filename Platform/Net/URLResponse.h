#pragma once

#include <memory>
#include <string>

#include "Platform/Net/URL.h"

namespace platform {

// What a transfer got back, for any protocol. HTTP replies are HTTPURLResponse.
class URLResponse {
 public:
  explicit URLResponse(URL url) : url_(std::move(url)) {}
  virtual ~URLResponse() = default;

  const URL& url() const { return url_; }
  // One line for logs.
  virtual std::string description() const;

 private:
  URL url_;
};

using URLResponsePtr = std::shared_ptr<const URLResponse>;

}  // namespace platform
