#pragma once

#include <optional>
#include <string>

namespace kivo {

// The consent values as the host set them when start-up was asked for; what each ad network
// receives. An absent value means "not set": nothing is sent for it.
struct PrivacySettings {
  std::optional<bool> hasUserConsent;
  std::optional<bool> doNotSell;
  bool isTrackingAuthorized = false;
  std::optional<std::string> gdprConsentString;
  std::optional<std::string> ccpaString;
  std::optional<bool> isChildDirected;

  bool operator==(const PrivacySettings&) const = default;
};

}  // namespace kivo
