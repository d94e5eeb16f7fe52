#pragma once

#include <optional>
#include <string>

namespace platform::adserving {

// What the SDK passes to the publisher's server when a rewarded ad's reward is earned.
struct ServerSideVerificationOptions {
  std::optional<std::string> userIdentifier;
  std::optional<std::string> customRewardString;

  // "userIdentifier=...;customRewardString=..." (nil when absent), for the call log.
  std::string description() const {
    return "userIdentifier=" + userIdentifier.value_or("nil") +
           ";customRewardString=" + customRewardString.value_or("nil");
  }

  bool operator==(const ServerSideVerificationOptions&) const = default;
};

}  // namespace platform::adserving
