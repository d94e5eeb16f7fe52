#pragma once

#include <map>
#include <string>

namespace platform::adserving {

// How far one adapter of the mediation got when the ad-serving SDK started.
enum class AdapterInitializationState : int { notReady = 0, ready = 1 };

struct AdapterStatus {
  AdapterInitializationState state = AdapterInitializationState::notReady;
  std::string description;
  double latency = 0;  // seconds
};

// What the start of the ad-serving SDK reports: one status per adapter, keyed by its class name.
struct InitializationStatus {
  std::map<std::string, AdapterStatus> adapterStatusesByClassName;
};

}  // namespace platform::adserving
