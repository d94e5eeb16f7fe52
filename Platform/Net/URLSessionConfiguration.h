#pragma once

#include <optional>
#include <string>

namespace platform {

// How a session connects. TLS peer and host verification are always on; there is no switch.
struct URLSessionConfiguration {
  // A PEM file of certificates trusted in addition to the system's roots, such as the local
  // development backend's self-signed certificate.
  std::optional<std::string> additionalCAFile;
};

}  // namespace platform
