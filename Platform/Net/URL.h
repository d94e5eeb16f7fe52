#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An absolute URL, checked by libcurl's URL parser. Keeps the text it was made from.
class URL {
 public:
  // Nothing when the text is not an absolute URL with a scheme and a host.
  static std::optional<URL> fromString(std::string_view text);

  const std::string& absoluteString() const { return text_; }
  const std::string& scheme() const { return scheme_; }  // lower case
  const std::string& host() const { return host_; }
  int port() const { return port_; }  // the scheme's default port when the text names none

  bool operator==(const URL& other) const { return text_ == other.text_; }

 private:
  URL(std::string text, std::string scheme, std::string host, int port)
      : text_(std::move(text)), scheme_(std::move(scheme)), host_(std::move(host)), port_(port) {}

  std::string text_;
  std::string scheme_;
  std::string host_;
  int port_;
};

}  // namespace platform
