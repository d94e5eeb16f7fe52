#include "Kivo/Formats/Native/CommonAdNativeView.h"

#include <optional>
#include <string>
#include <utility>

#include "Kivo/Formats/Native/Internal/KivoAdNativeInternal.h"
#include "Kivo/Formats/Shared/Internal/AdViewDriver.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Kivo/Values/Internal/KivoAdUnitItem.h"
#include "Kivo/Values/KivoError.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/UI/Views/LayoutConstraint.h"

namespace kivo {

namespace ui = platform::ui;

CommonAdNativeView::CommonAdNativeView(KivoAdUnit unit, bool autoLoad, NativeLoaderFactory loaderFactory,
                                       std::shared_ptr<ui::View> adView,
                                       std::shared_ptr<KivoServiceProtocol> kivoService)
    : adView_(std::move(adView)),
      driver_(std::make_shared<Driver>(AdViewFamily{.adType = AdType::native}, std::move(unit), autoLoad,
                                       std::move(kivoService), std::move(loaderFactory))) {}

CommonAdNativeView::~CommonAdNativeView() = default;

void CommonAdNativeView::startUnitSetUp() {
  setupAdView();
  driver_->start(weak_from_this(),
                 Driver::Steps{
                     .configureLoader =
                         [this](const std::shared_ptr<AdNativeLoadable>& loader) { return configureLoader(loader); },
                     .startLoad =
                         [this](const std::shared_ptr<AdNativeLoadable>&, Driver::LoadTrigger) {
                           // The ad shown stays on screen until the next one is rendered, but counts nothing
                           // once another load has started.
                           clearNativeAd();
                           startNativeLoadTask();
                         },
                 });
}

void CommonAdNativeView::setupAdView() {
  adView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  View::addSubview(adView_);
  ui::LayoutConstraint::activate({
      leadingAnchor().constraintEqualTo(adView_->leadingAnchor()),
      trailingAnchor().constraintEqualTo(adView_->trailingAnchor()),
      topAnchor().constraintEqualTo(adView_->topAnchor()),
      bottomAnchor().constraintEqualTo(adView_->bottomAnchor()),
  });
}

const KivoAdUnit& CommonAdNativeView::unit() const { return driver_->unit(); }

KivoAdListener<KivoAdUnit>& CommonAdNativeView::listener() const { return driver_->listener(); }

void CommonAdNativeView::bindViews(std::shared_ptr<ui::Label> titleLabel, std::shared_ptr<ui::Label> advertiserLabel,
                                   std::shared_ptr<ui::Label> bodyLabel, std::shared_ptr<ui::ImageView> iconImageView,
                                   std::shared_ptr<ui::View> mediaContentView,
                                   std::shared_ptr<ui::Button> callToActionButton) {
  titleLabel_ = std::move(titleLabel);
  advertiserLabel_ = std::move(advertiserLabel);
  bodyLabel_ = std::move(bodyLabel);
  iconImageView_ = std::move(iconImageView);
  mediaContentView_ = std::move(mediaContentView);
  callToActionButton_ = std::move(callToActionButton);
}

void CommonAdNativeView::clearNativeAd() {}

void CommonAdNativeView::renderAd(const KivoAdNative&, const std::shared_ptr<AdNativeLoadable>&) {}

void CommonAdNativeView::loadAd() { driver_->loadAd(); }

void CommonAdNativeView::addSubview(const std::shared_ptr<ui::View>& view) { adView_->addSubview(view); }

void CommonAdNativeView::registerPlugin(std::shared_ptr<KivoPlugin> plugin) {
  driver_->registerPlugin(std::move(plugin));
}

void CommonAdNativeView::visibilityMayHaveChanged() { driver_->evaluateVisibility(); }

bool CommonAdNativeView::configureLoader(const std::shared_ptr<AdNativeLoadable>& loader) {
  driver_->adoptLoader(loader, loader->refreshInterval());
  // Load results come back from each load call, not through the listener.
  driver_->wireLoaderListener(loader->listener(), false);
  return false;
}

void CommonAdNativeView::startNativeLoadTask() {
  // The task keeps the view until the load returns, so the load ends and its tracking closes even
  // when the host lets the view go meanwhile.
  auto view = std::static_pointer_cast<CommonAdNativeView>(shared_from_this());
  std::weak_ptr<AdNativeLoadable> weakLoader = driver_->loader();
  platform::BackgroundPool::shared().post(
      platform::TaskPriority::userInitiated, [view = std::move(view), weakLoader]() mutable {
        const auto loader = weakLoader.lock();
        if (!loader)
          return finishNativeLoad(std::move(view), std::move(weakLoader), platform::ErrorPtr(KivoError::unspecified()));
        view->driver_->trackLoadStart();
        loader->loadAd([view = std::move(view), weakLoader](platform::Result<KivoAdNative> result) mutable {
          finishNativeLoad(std::move(view), std::move(weakLoader), std::move(result));
        });
      });
}

void CommonAdNativeView::finishNativeLoad(std::shared_ptr<CommonAdNativeView> view,
                                          std::weak_ptr<AdNativeLoadable> loader,
                                          platform::Result<KivoAdNative> result) {
  std::string unitId = view->unit().unitId;
  auto deliver = [view = std::move(view), loader = std::move(loader), result = std::move(result)]() mutable {
    // From here on the view lives only as long as its host keeps it; when this was the last hold, it
    // ends here, on the main thread.
    const std::weak_ptr<CommonAdNativeView> weakView = view;
    view.reset();
    const auto self = weakView.lock();
    if (!self) return;
    if (result) {
      self->handleNativeLoaded(result.value(), loader.lock());
    } else {
      self->handleNativeLoadFailed(result.error());
    }
  };
  // The tracker's file work goes off the thread the ad-serving SDK reported on (often the main
  // thread); with markers off there is none, and the result goes straight to the main thread.
  if (!CrashMarkerStore::markerCheckpointsEnabled()) return platform::MainQueue::async(std::move(deliver));
  platform::BackgroundPool::shared().post(platform::TaskPriority::userInitiated,
                                          [unitId = std::move(unitId), deliver = std::move(deliver)]() mutable {
                                            CrashMarkerStore::completeAdLoad(unitId);
                                            platform::MainQueue::async(std::move(deliver));
                                          });
}

void CommonAdNativeView::handleNativeLoaded(const KivoAdNative& ad, const std::shared_ptr<AdNativeLoadable>& loader) {
  const auto& fields = KivoAdNativeInternal::fields(ad);
  const KivoAdInfo adInfo = KivoAdInfoInternal::make(KivoAdFormat::native, fields.unitId, fields.latency, std::nullopt);
  driver_->handleAdLoaded(adInfo, [&] { renderAd(ad, loader); });
}

void CommonAdNativeView::handleNativeLoadFailed(const platform::ErrorPtr& error) { driver_->handleAdLoadFailed(error); }

}  // namespace kivo
