/*
 * Keeps one process-wide, bounded queue of calls that any thread may add to. Readers get copies
 * made under the mutex, so they can walk them while recording goes on.
 */
#include "Platform/AdNetworks/NetworkCallLog.h"

#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/ResetRegistry.h"

namespace platform::adnetworks {

NetworkCallLog& NetworkCallLog::shared() {
  // Lives for the process.
  static NetworkCallLog* log = ResetRegistry::keep(new NetworkCallLog(), [](NetworkCallLog& made) { made.clear(); });
  return *log;
}

void NetworkCallLog::record(std::string sdk, std::string call, std::string value) {
  const bool main = isMainThread();
  std::lock_guard lock(mutex_);
  // sequence_ counts on when the oldest call goes: after 4097 calls from a fresh log, the first
  // one kept has sequence 1.
  if (calls_.size() == kCapacity) calls_.pop_front();
  calls_.push_back(NetworkCall{std::move(sdk), std::move(call), std::move(value), main, sequence_++});
}

std::vector<NetworkCall> NetworkCallLog::calls() const {
  std::lock_guard lock(mutex_);
  return {calls_.begin(), calls_.end()};
}

std::vector<NetworkCall> NetworkCallLog::callsTo(const std::string& sdk) const {
  std::lock_guard lock(mutex_);
  std::vector<NetworkCall> out;
  for (const auto& c : calls_) {
    if (c.sdk == sdk) out.push_back(c);
  }
  return out;
}

void NetworkCallLog::clear() {
  std::lock_guard lock(mutex_);
  // sequence_ is not restarted, so numbers stay unique across a clear.
  calls_.clear();
}

}  // namespace platform::adnetworks
