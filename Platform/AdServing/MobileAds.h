#pragma once

#include <functional>
#include <mutex>
#include <string_view>

#include "Platform/AdServing/InitializationStatus.h"
#include "Platform/AdServing/RequestConfiguration.h"
#include "Platform/Runtime/Duration.h"

namespace platform::adserving {

// The ad-serving SDK's shared instance: its start and its request configuration. Scriptable: a test
// or the demo says how the next starts report the SDK's own adapter, after what latency, or that
// they never complete.
class MobileAds {
 public:
  // The class name under which the SDK reports its own adapter.
  static constexpr std::string_view kAdapterClassName = "GADMobileAds";

  enum class OwnEntry { ready, notReady, missing };
  struct StartBehaviour {
    OwnEntry ownEntry = OwnEntry::ready;
    Duration latency{0};
    bool neverCompletes = false;
  };

  using StartCompletion = std::function<void(const InitializationStatus&)>;

  static MobileAds& sharedInstance();

  RequestConfiguration& requestConfiguration() { return requestConfiguration_; }

  // Records the call, then completes on a background thread as the real SDK does.
  void start(StartCompletion completion);

  void setStartBehaviour(StartBehaviour behaviour);

 private:
  MobileAds() = default;
  // As at a fresh launch: default behaviour, empty request configuration.
  void resetScripting();

  std::mutex mutex_;
  StartBehaviour behaviour_;
  RequestConfiguration requestConfiguration_;
};

}  // namespace platform::adserving
