#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "Kivo/Formats/LineBanner/KivoLineNativeAdConfiguration.h"

namespace kivo {

// How a banner hears of changes to the configuration it shows.
struct KivoLineNativeAdConfigurationInternal {
  // `changed` runs after every change while `owner` lives, until stopObserving(owner).
  static void observe(KivoLineNativeAdConfiguration& configuration, std::weak_ptr<const void> owner,
                      std::function<void()> changed) {
    configuration.observers_.push_back({std::move(owner), std::move(changed)});
  }
  static void stopObserving(KivoLineNativeAdConfiguration& configuration, const std::shared_ptr<const void>& owner) {
    std::erase_if(configuration.observers_, [&owner](const auto& observer) {
      const bool sameOwner = !observer.owner.owner_before(owner) && !owner.owner_before(observer.owner);
      return observer.owner.expired() || sameOwner;
    });
  }
};

}  // namespace kivo
