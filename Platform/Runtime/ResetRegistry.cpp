#include "Platform/Runtime/ResetRegistry.h"

#include <mutex>
#include <vector>

namespace platform {
namespace {
struct Registry {
  std::mutex mutex;
  std::vector<ResetRegistry::Reset> resets;
};

Registry& registry() {
  static auto* shared = new Registry();  // lives for the process, as what registers does
  return *shared;
}
}  // namespace

void ResetRegistry::add(Reset reset) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.resets.push_back(std::move(reset));
}

void ResetRegistry::resetAll() {
  std::vector<Reset> resets;
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    resets = r.resets;
  }
  // Outside the lock: a reset drops objects whose teardown may make (and register) others.
  for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace platform
