#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace platform::adnetworks {

// One call that reached an ad-network SDK stand-in.
struct NetworkCall {
  std::string sdk;    // "InMobi", "Chartboost", "AppLovin", "ironSource", "Vungle", "Mintegral", "DTExchange", "Meta",
                      // "APS", "AdMob"
  std::string call;   // the SDK operation, e.g. "setLogLevel"
  std::string value;  // what was passed, as text
  bool onMainThread = false;
  uint64_t sequence = 0;

  bool operator==(const NetworkCall& other) const {
    return sdk == other.sdk && call == other.call && value == other.value;
  }
};

// Every SDK stand-in records each call here, so a test or the demo can see exactly what reached
// which network, in which order, on which thread. Process-wide, as the SDKs themselves are.
class NetworkCallLog {
 public:
  static NetworkCallLog& shared();

  void record(std::string sdk, std::string call, std::string value);
  std::vector<NetworkCall> calls() const;
  std::vector<NetworkCall> callsTo(const std::string& sdk) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<NetworkCall> calls_;
  uint64_t sequence_ = 0;
};

}  // namespace platform::adnetworks
