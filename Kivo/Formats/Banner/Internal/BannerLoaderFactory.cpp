/*
 * Provides the factory that wraps an ad unit in a banner loader and hands it to the completion
 * from a task on the main queue, not from within the factory call itself.
 */
#include "Kivo/Formats/Banner/Internal/BannerLoaderFactory.h"

#include <memory>
#include <utility>

#include "Kivo/Formats/Banner/Internal/KivoAdBannerLoader.h"
#include "Kivo/Values/Internal/KivoAdUnitItem.h"
#include "Platform/Runtime/MainRunLoop.h"

namespace kivo {

CommonAdBannerView::BannerLoaderFactory bannerLoaderFactory() {
  return [](KivoAdUnitItem unit, std::function<void(platform::Result<std::shared_ptr<AdBannerLoadable>>)> completion) {
    // mutable lets the task move its captured unit into the loader instead of copying it.
    platform::MainQueue::async([unit = std::move(unit), completion = std::move(completion)]() mutable {
      completion(std::shared_ptr<AdBannerLoadable>(std::make_shared<KivoAdBannerLoader>(std::move(unit))));
    });
  };
}

}  // namespace kivo
