#include "Kivo/Formats/LightPopup/KivoLightPopupAdLoader.h"

#include <utility>

#include "Kivo/Core/Internal/KivoAdsInternal.h"
#include "Kivo/Core/KivoAds.h"
#include "Kivo/Core/Plugins/Internal/PluginSlot.h"
#include "Kivo/Formats/LightPopup/Internal/KivoLightPopupAdInternal.h"
#include "Kivo/Formats/LightPopup/Internal/KivoLightPopupAdLoaderInternal.h"
#include "Kivo/Formats/LightPopup/Internal/KivoLightPopupViewController.h"
#include "Kivo/Formats/LightPopup/Internal/LightPopupLoadContexts.h"
#include "Kivo/Formats/Shared/Internal/AdCallbackCheckpoint.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Platform/Base/BindWeak.h"
#include "Platform/Foundation/Uuid.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"

namespace kivo {

namespace {

// What the host hears: the card's ad info as a light popup's, without the serving network.
std::optional<KivoAdInfo> hostAdInfo(const std::optional<KivoAdInfo>& cardAdInfo) {
  if (!cardAdInfo) return std::nullopt;
  return KivoAdInfoInternal::make(KivoAdFormat::lightPopup, cardAdInfo->adUnitId, cardAdInfo->latency, std::nullopt);
}

// Ends a load's entry. Its presentation may be the last holder of the card whose callback is
// running, so it is let go on a later main-queue turn.
void endPendingLoad(const std::string& loadKey) {
  auto presentation = LightPopupLoadContexts::shared().find(loadKey);
  LightPopupLoadContexts::shared().remove(loadKey);
  if (presentation) platform::MainQueue::async([presentation = std::move(presentation)] {});
}

}  // namespace

std::shared_ptr<KivoLightPopupAdLoader> KivoLightPopupAdLoader::make(KivoAdUnit unit) {
  return KivoLightPopupAdLoaderInternal::make(std::move(unit), KivoAdsInternal::core(KivoAds::shared()));
}

KivoLightPopupAdLoader::KivoLightPopupAdLoader(KivoAdUnit unit, std::shared_ptr<KivoServiceProtocol> kivoService)
    : unit_(std::move(unit)),
      listener_(std::make_shared<Listener>()),
      pluginSlot_(std::make_shared<PluginSlot>()),
      loaderId_(platform::Uuid::random().uuidString()),
      kivoService_(std::move(kivoService)) {}

KivoLightPopupAdLoader::~KivoLightPopupAdLoader() = default;

void KivoLightPopupAdLoader::registerPlugin(std::shared_ptr<KivoPlugin> plugin) {
  pluginSlot_->registerPlugin(std::move(plugin));
}

// One key per load, so that overlapping loads of one loader keep their own presentations.
std::string KivoLightPopupAdLoader::makeLoadKey() {
  return unit_.unitId + "_" + loaderId_ + "_" + std::to_string(++loadCount_);
}

void KivoLightPopupAdLoader::loadAd() {
  const std::string loadKey = makeLoadKey();
  platform::BackgroundPool::shared().post(platform::TaskPriority::userInitiated,
                                          [weakLoader = weak_from_this(), loadKey] {
                                            platform::MainQueue::async([weakLoader, loadKey] {
                                              if (const auto loader = weakLoader.lock()) loader->startLoad(loadKey);
                                            });
                                          });
}

void KivoLightPopupAdLoader::startLoad(const std::string& loadKey) {
  auto presentation = makePresentation(loadKey);
  LightPopupLoadContexts::shared().store(loadKey, presentation);
  presentation->contentView()->loadAd();
}

std::shared_ptr<KivoLightPopupViewController> KivoLightPopupAdLoader::makePresentation(const std::string& loadKey) {
  auto presentation = KivoLightPopupViewController::make(unit_, kivoService_);
  auto& card = *presentation->contentView();
  // The result handlers also run once the loader is gone: they end the load's entry.
  const std::weak_ptr<KivoLightPopupAdLoader> weakLoader = weak_from_this();
  card.listener().onAdLoadSuccess = [weakLoader, loadKey](const KivoAdUnit&, const std::optional<KivoAdInfo>& adInfo) {
    withAdCallbackCheckpoint("onAdLoadSuccess", adInfo, [&] {
      const auto loaded = LightPopupLoadContexts::shared().find(loadKey);
      const auto loader = weakLoader.lock();
      if (loaded && loader && loader->listener_->onAdLoadSuccess) {
        loader->listener_->onAdLoadSuccess(KivoLightPopupAdInternal::make(loaded), hostAdInfo(adInfo));
      }
    });
    endPendingLoad(loadKey);
  };
  card.listener().onAdLoadFail = [weakLoader, loadKey](const KivoErrorPtr& error) {
    withAdCallbackCheckpoint("onAdLoadFail", std::nullopt, [&] {
      const auto loader = weakLoader.lock();
      if (loader && loader->listener_->onAdLoadFail) loader->listener_->onAdLoadFail(error);
    });
    endPendingLoad(loadKey);
  };
  card.listener().onAdClicked = platform::bindWeak(weakLoader, &KivoLightPopupAdLoader::forwardClick);
  card.listener().onAdImpression = platform::bindWeak(weakLoader, &KivoLightPopupAdLoader::forwardImpression);
  if (const auto plugin = pluginSlot_->plugin()) card.registerPlugin(plugin);
  return presentation;
}

void KivoLightPopupAdLoader::forwardClick(const std::optional<KivoAdInfo>& adInfo) {
  withAdCallbackCheckpoint("onAdClicked", adInfo, [&] {
    if (listener_->onAdClicked) listener_->onAdClicked(hostAdInfo(adInfo));
  });
}

void KivoLightPopupAdLoader::forwardImpression(const std::optional<KivoAdInfo>& adInfo) {
  withAdCallbackCheckpoint("onAdImpression", adInfo, [&] {
    if (listener_->onAdImpression) listener_->onAdImpression(hostAdInfo(adInfo));
  });
}

}  // namespace kivo
