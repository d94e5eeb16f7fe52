/*
 * Simulates the start of the ad-serving SDK: each start is logged and then answered from a
 * scripted behaviour, after its latency, on the background pool. The behaviour is shared between
 * threads under a mutex, and a registered reset puts it back to the default.
 */
#include "Platform/AdServing/MobileAds.h"

#include <string>

#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/ResetRegistry.h"

namespace platform::adserving {
namespace {
InitializationStatus statusFor(MobileAds::OwnEntry ownEntry) {
  InitializationStatus status;
  // A missing entry gives an empty map, which differs from an adapter listed as not ready.
  if (ownEntry == MobileAds::OwnEntry::missing) return status;
  const bool ready = ownEntry == MobileAds::OwnEntry::ready;
  status.adapterStatusesByClassName.emplace(
      std::string(MobileAds::kAdapterClassName),
      AdapterStatus{ready ? AdapterInitializationState::ready : AdapterInitializationState::notReady,
                    ready ? "Ready" : "Not ready", 0});
  return status;
}
}  // namespace

MobileAds& MobileAds::sharedInstance() {
  // Lives for the process.
  static MobileAds* instance = ResetRegistry::keep(new MobileAds(), [](MobileAds& made) { made.resetScripting(); });
  return *instance;
}

void MobileAds::start(StartCompletion completion) {
  adnetworks::NetworkCallLog::shared().record("AdMob", "start", "");
  // Copied under the lock, so the lock is not held while the completion is scheduled.
  StartBehaviour current;
  {
    std::lock_guard lock(mutex_);
    current = behaviour_;
  }
  if (current.neverCompletes) return;
  // The status is built now, so a behaviour set during the latency affects later starts only.
  BackgroundPool::shared().postDelayed(TaskPriority::utility, current.latency,
                                       [completion = std::move(completion), status = statusFor(current.ownEntry)] {
                                         if (completion) completion(status);
                                       });
}

void MobileAds::setStartBehaviour(StartBehaviour behaviour) {
  std::lock_guard lock(mutex_);
  behaviour_ = behaviour;
}

void MobileAds::resetScripting() {
  // Takes and releases mutex_ before the configuration's own mutex is locked, so the two are never
  // held together here.
  setStartBehaviour({});
  // Quietly: a reset is not a call that reached the SDK.
  std::lock_guard lock(requestConfiguration_.mutex_);
  requestConfiguration_.tagForChildDirectedTreatment_.reset();
}

}  // namespace platform::adserving
