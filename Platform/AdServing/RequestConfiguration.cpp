/*
 * Guards a single optional tag with a mutex and logs each change before storing it, with an empty
 * tag logged as "nil".
 */
#include "Platform/AdServing/RequestConfiguration.h"

#include "Platform/AdNetworks/NetworkCallLog.h"

namespace platform::adserving {

std::optional<Number> RequestConfiguration::tagForChildDirectedTreatment() const {
  std::lock_guard lock(mutex_);
  // The return value is copied before the lock is released.
  return tagForChildDirectedTreatment_;
}

void RequestConfiguration::setTagForChildDirectedTreatment(std::optional<Number> tag) {
  adnetworks::NetworkCallLog::shared().record("AdMob", "setTagForChildDirectedTreatment",
                                              tag ? tag->description() : "nil");
  std::lock_guard lock(mutex_);
  tagForChildDirectedTreatment_ = std::move(tag);
}

}  // namespace platform::adserving
