#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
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
// which network, in which order, on which thread. Process-wide, as the SDKs themselves are. It keeps
// the latest kCapacity calls: a host app that runs for long must not grow without end.
class NetworkCallLog {
 public:
  // Far more than a start-up and every ad format of a demo make.
  static constexpr std::size_t kCapacity = 4096;

  static NetworkCallLog& shared();

  void record(std::string sdk, std::string call, std::string value);
  std::vector<NetworkCall> calls() const;
  std::vector<NetworkCall> callsTo(const std::string& sdk) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::deque<NetworkCall> calls_;
  uint64_t sequence_ = 0;
};

}  // namespace platform::adnetworks
